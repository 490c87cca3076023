/*
 * Carries out the effect lists of the class tables. applyEffects walks a list in order, asks
 * holds() whether each entry applies to v, and sends the change to the host's captions or to the
 * bounds in the program variables. A stepped bound reaches its label only through rewriteRange, so
 * a list must step before it rewrites.
 */
#include "sheet/effect.h"

#include "sheet/captions.h"
#include "sheet/number.h"

namespace sheet {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out: clang before 17 does not deduce an aggregate's template
// arguments from its initialiser by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

bool holds(const When& when, double v) {
    if (const Every* every = std::get_if<Every>(&when)) {
        // Every{5, 3} holds for v = 8, since 5 divides 8 − 3.
        return divides(every->n, v - every->from);
    }
    return true;
}

}  // namespace

std::optional<std::string>& boundOf(ProgramVariables& variables, Bound bound) {
    switch (bound) {
        case Bound::物理攻击下限: return variables.物理攻击下限;
        case Bound::物理攻击上限: return variables.物理攻击上限;
        case Bound::魔法攻击下限: return variables.魔法攻击下限;
        case Bound::魔法攻击上限: break;
    }
    return variables.魔法攻击上限;
}

void rewriteRange(Attack attack, Host& host, const ProgramVariables& variables) {
    if (attack == Attack::Physical) {
        host.writeCaption(Field::物理攻击框, rangeText(textOf(variables.物理攻击下限),
                                                       textOf(variables.物理攻击上限)));
    } else {
        host.writeCaption(Field::魔法攻击框, rangeText(textOf(variables.魔法攻击下限),
                                                       textOf(variables.魔法攻击上限)));
    }
}

void applyEffects(std::span<const Effect> effects, double v, int sign, Host& host,
                  ProgramVariables& variables) {
    for (const Effect& effect : effects) {
        if (!holds(effect.when, v)) {
            continue;
        }
        // The sign turns the −1 of a spent point into +1 on a lower; a rewrite ignores it and
        // shows the bounds as just stepped.
        std::visit(Overloaded{
                       [&](const Adjust& a) { adjust(host, a.field, sign * a.amount); },
                       [&](const BoundStep& b) { boundStep(boundOf(variables, b.bound), sign); },
                       [&](const RewriteRange& r) { rewriteRange(r.attack, host, variables); },
                   },
                   effect.change);
    }
}

}  // namespace sheet
