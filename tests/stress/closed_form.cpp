/*
 * Rebuilds a class's derived numbers from its profile and the source fields on show, then puts any
 * disagreement into words. Each full class is a table of terms; expectedFrom starts at the
 * profile, copies in the shown sources and adds each term's amount times the count that passed
 * gives. differences compares the shown numbers with that result and with the profile as a floor.
 * No state is kept between calls.
 */
#include "closed_form.h"

#include <charconv>
#include <span>
#include <sstream>
#include <variant>

#include "sheet_support.h"

namespace stress {

namespace {

using sheet::CharacterClass;
using sheet::Field;
using enum sheet::Field;
using enum Bound;

using Target = std::variant<Field, Bound>;

// `amount` for every value v the source reaches on the way up with
// n dividing (v − from); n = 1 is every value.
struct Term {
    Field source;
    // Must be positive, as it is used as a divisor.
    long long n;
    long long from;
    Target target;
    // Negative where the source uses the target up, as each attribute or skill point does with
    // 剩余属性点框.
    long long amount;
};

// The level and point tables of both full classes, read off the class
// tables row by row. A level grants five points and each attribute or skill
// point takes one: that is the points equation.
constexpr Term k狂战士[] = {
    {等级框, 1, 0, 剩余属性点框, 5},
    {等级框, 1, 0, HP框, 22},
    {等级框, 1, 0, MP框, 7},
    {等级框, 1, 0, 回避率框, 1},
    {等级框, 1, 0, 攻击成功率框, 10},
    {等级框, 5, 3, HP恢复框, 1},
    {等级框, 4, 0, 爆击率框, 1},
    {力量框, 1, 0, 剩余属性点框, -1},
    {力量框, 3, 0, 物理攻击上限, 1},
    {力量框, 7, 0, 物理攻击下限, 1},
    {敏捷框, 1, 0, 剩余属性点框, -1},
    {敏捷框, 2, 0, 爆击率框, 1},
    {敏捷框, 6, 0, 攻击速度框, 1},
    {敏捷框, 1, 0, 攻击成功率框, 1},
    {敏捷框, 1, 0, 回避率框, 1},
    {体力框, 1, 0, 剩余属性点框, -1},
    {体力框, 5, 0, 物理防御框, 1},
    {体力框, 5, 0, HP恢复框, 1},
    {体力框, 1, 0, HP框, 7},
    {智慧框, 1, 0, 剩余属性点框, -1},
    {精神框, 1, 0, 剩余属性点框, -1},
    {精神框, 9, 0, 魔法防御框, 1},
    {精神框, 1, 0, MP框, 4},
    {精神框, 5, 0, MP恢复框, 1},
    {职业技能一框, 1, 0, 剩余属性点框, -1},
    {职业技能二框, 1, 0, 剩余属性点框, -1},
};

// Only this table has terms for the magic bounds, so for a 狂战士 expectedFrom leaves them at their
// profile values.
constexpr Term k魔法师[] = {
    {等级框, 1, 0, 剩余属性点框, 5},
    {等级框, 1, 0, HP框, 18},
    {等级框, 1, 0, MP框, 25},
    {等级框, 1, 0, 回避率框, 1},
    {等级框, 1, 0, 攻击成功率框, 10},
    {等级框, 5, 4, HP恢复框, 1},
    {等级框, 4, 0, 爆击率框, 1},
    {力量框, 1, 0, 剩余属性点框, -1},
    {力量框, 4, 0, 物理攻击上限, 1},
    {力量框, 9, 0, 物理攻击下限, 1},
    {敏捷框, 1, 0, 剩余属性点框, -1},
    {敏捷框, 4, 0, 爆击率框, 1},
    {敏捷框, 7, 0, 攻击速度框, 1},
    {敏捷框, 1, 0, 攻击成功率框, 1},
    {敏捷框, 1, 0, 回避率框, 1},
    {体力框, 1, 0, 剩余属性点框, -1},
    {体力框, 10, 0, 物理防御框, 1},
    {体力框, 3, 0, HP恢复框, 1},
    {体力框, 1, 0, HP框, 6},
    {智慧框, 1, 0, 剩余属性点框, -1},
    {智慧框, 3, 0, 魔法攻击上限, 1},
    {智慧框, 5, 0, 魔法攻击下限, 1},
    {精神框, 1, 0, 剩余属性点框, -1},
    {精神框, 7, 0, 魔法防御框, 1},
    {精神框, 1, 0, MP框, 6},
    {精神框, 5, 0, MP恢复框, 1},
    {职业技能一框, 1, 0, 剩余属性点框, -1},
    {职业技能二框, 1, 0, 剩余属性点框, -1},
};

// Any class other than 魔法师 gets the 狂战士 table, so callers must pass a full class.
std::span<const Term> termsOf(CharacterClass c) {
    return c == CharacterClass::魔法师 ? std::span<const Term>(k魔法师)
                                       : std::span<const Term>(k狂战士);
}

// Built-in division rounds towards zero, which would miscount below `from`: -2 / 5 gives 0, while
// the floor is -1.
long long floorDiv(long long a, long long n) {
    return a / n - ((a % n != 0 && (a < 0) != (n < 0)) ? 1 : 0);
}

// How many v in (start, now] have n dividing (v − from); negative when the
// source stands below its start.
long long passed(long long start, long long now, long long n, long long from) {
    // With n = 5 and from = 3, going from 1 to 13 gives 2 - (-1) = 3, for the values 3, 8 and 13.
    return floorDiv(now - from, n) - floorDiv(start - from, n);
}

// Text with no leading number, such as the "" of an unwritten bound, leaves 0; anything after the
// digits is ignored.
long long whole(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

bool isNumberField(Field field) {
    return field != 职业框 && field != 物理攻击框 && field != 魔法攻击框;
}

bool isSource(Field field) {
    switch (field) {
        case 等级框:
        case 力量框:
        case 敏捷框:
        case 体力框:
        case 智慧框:
        case 精神框:
        case 职业技能一框:
        case 职业技能二框: return true;
        default: return false;
    }
}

// The three fields that hold no number keep the 0 they are initialised with.
Numbers profileNumbers(CharacterClass c) {
    const sheet_test::Profile& profile = sheet_test::profileOf(c);
    Numbers numbers;
    for (const auto& [field, text] : profile.captions) {
        if (isNumberField(field)) {
            numbers[field] = whole(text);
        }
    }
    numbers[物理攻击下限] = whole(profile.物理攻击下限);
    numbers[物理攻击上限] = whole(profile.物理攻击上限);
    numbers[魔法攻击下限] = whole(profile.魔法攻击下限);
    numbers[魔法攻击上限] = whole(profile.魔法攻击上限);
    return numbers;
}

// Only the sources are read from `shown`, so a wrong derived value there cannot leak into the
// expectation.
Numbers expectedFrom(CharacterClass c, const Numbers& shown) {
    const Numbers start = profileNumbers(c);
    Numbers expected = start;
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        if (isSource(static_cast<Field>(i))) {
            expected.fields[i] = shown.fields[i];
        }
    }
    for (const Term& t : termsOf(c)) {
        // Counts from `start`, not `expected`, whose sources have already been overwritten with
        // the shown ones.
        const long long times = passed(start[t.source], shown[t.source], t.n, t.from);
        // The visit picks the Field or Bound overload of operator[]. Terms on one target add up:
        // two levels and three 体力框 points give a 狂战士 2 * 22 + 3 * 7 = 65 HP框.
        std::visit([&](auto target) { expected[target] += t.amount * times; }, t.target);
    }
    return expected;
}

std::string differences(CharacterClass c, const Numbers& shown) {
    const Numbers floor = profileNumbers(c);
    const Numbers expected = expectedFrom(c, shown);
    std::ostringstream out;
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (!isNumberField(field)) {
            continue;
        }
        // The only test that can catch a bad source, because the expected sources are copies of
        // the shown ones.
        if (shown.fields[i] < floor.fields[i]) {
            out << sheet::fieldName(field) << " " << shown.fields[i] << " is below its floor "
                << floor.fields[i] << "; ";
        }
        if (shown.fields[i] != expected.fields[i]) {
            out << sheet::fieldName(field) << " shows " << shown.fields[i] << ", the rules give "
                << expected.fields[i] << "; ";
        }
    }
    // The 狂战士 keeps whatever magic bounds the last 魔法师 left.
    const std::size_t bounds = c == CharacterClass::魔法师 ? kBoundCount : 2;
    // Must stay in the order of Bound, whose first two entries are the physical pair that a count
    // of 2 selects.
    static constexpr const char* kNames[] = {"物理攻击下限", "物理攻击上限", "魔法攻击下限",
                                             "魔法攻击上限"};
    for (std::size_t i = 0; i < bounds; ++i) {
        if (shown.bounds[i] != expected.bounds[i]) {
            out << kNames[i] << " is " << shown.bounds[i] << ", the rules give "
                << expected.bounds[i] << "; ";
        }
    }
    return out.str();
}

}  // namespace stress
