/*
 * Drives a character sheet for the tests and turns what it holds into values that can be compared
 * and printed. A Sheet pairs a planner with a host: its constructor starts the first class and
 * then clicks its way to the one asked for, and later clicks act on the same pair. state() gathers
 * captions, variables, portrait and notice count into one State, and changesBetween reduces two of
 * them to the names that differ. The profiles are written out here, separately from the planner,
 * so tests can hold its starting values against them.
 */
#include "sheet_support.h"

#include <stdexcept>

#include "sheet/number.h"

namespace sheet {

// These operators stand in the namespace of the types they print, because googletest looks there
// when it prints a failed comparison.
std::ostream& operator<<(std::ostream& os, Operation op) {
    return os << operationName(op);
}

std::ostream& operator<<(std::ostream& os, CharacterClass c) {
    return os << className(c);
}

std::ostream& operator<<(std::ostream& os, Field field) {
    return os << fieldName(field);
}

}  // namespace sheet

namespace sheet_test {

namespace {

// Keeps an absent bound apart from an empty one in messages and in the reported changes.
std::string boundText(const std::optional<std::string>& bound) {
    return bound ? *bound : "<absent>";
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const State& state) {
    // captions and kFieldNames share one index, so position i must mean the same field in both.
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        os << sheet::kFieldNames[i] << "=\"" << state.captions[i] << "\" ";
    }
    const sheet::ProgramVariables& v = state.variables;
    os << "物理攻击下限=" << boundText(v.物理攻击下限)
       << " 物理攻击上限=" << boundText(v.物理攻击上限)
       << " 魔法攻击下限=" << boundText(v.魔法攻击下限)
       << " 魔法攻击上限=" << boundText(v.魔法攻击上限) << " 职业序号=" << v.职业序号
       << " portrait=";
    if (state.portrait) {
        os << *state.portrait;
    } else {
        os << "<none>";
    }
    return os << " notices=" << state.notices;
}

// Reports only the value afterwards. A first strength point on 狂战士 gives 力量框 "27" and 物理攻击上限 "9",
// among others, and two equal states give an empty result.
Changes changesBetween(const State& before, const State& after) {
    Changes changes;
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        if (before.captions[i] != after.captions[i]) {
            changes[std::string(sheet::kFieldNames[i])] = after.captions[i];
        }
    }
    const auto bound = [&](const char* name, const std::optional<std::string>& was,
                           const std::optional<std::string>& is) {
        // The optionals themselves are compared, so a bound going from absent to empty counts as a
        // change.
        if (was != is) {
            changes[name] = boundText(is);
        }
    };
    bound("物理攻击下限", before.variables.物理攻击下限, after.variables.物理攻击下限);
    bound("物理攻击上限", before.variables.物理攻击上限, after.variables.物理攻击上限);
    bound("魔法攻击下限", before.variables.魔法攻击下限, after.variables.魔法攻击下限);
    bound("魔法攻击上限", before.variables.魔法攻击上限, after.variables.魔法攻击上限);
    if (before.variables.职业序号 != after.variables.职业序号) {
        changes["职业序号"] = std::to_string(after.variables.职业序号);
    }
    if (before.portrait != after.portrait) {
        changes["portrait"] =
            after.portrait ? std::string(sheet::className(*after.portrait)) : "<none>";
    }
    if (before.notices != after.notices) {
        changes["notices"] = std::to_string(after.notices);
    }
    return changes;
}

Sheet::Sheet(CharacterClass c) {
    // Must come before any click: the steps below start out from the class this call puts on the
    // host.
    planner.startClass(host);
    switch (c) {
        case CharacterClass::狂战士: break;
        case CharacterClass::魔法师: click(Operation::NextClass); break;
        // The way leads through 魔法师, so 龙骑士 is shown with that class's numbers, whereas 圣射手,
        // reached backwards, keeps those of 狂战士.
        case CharacterClass::龙骑士: click(Operation::NextClass, 2); break;
        case CharacterClass::圣射手: click(Operation::PreviousClass); break;
    }
}

// A refusal does not end the loop; all n clicks are tried and the accepted ones counted. With 5
// points left, six raises return 5.
int Sheet::click(Operation op, int n) {
    int accepted = 0;
    for (int i = 0; i < n; ++i) {
        accepted += click(op) ? 1 : 0;
    }
    return accepted;
}

// The click stays made. Nothing is returned for a refused click, which differs from an empty
// result: accepted, but without any change.
std::optional<Changes> Sheet::changesOf(Operation op) {
    const State before = state();
    if (!click(op)) {
        return std::nullopt;
    }
    return changesBetween(before, state());
}

// A range caption such as "3 ~ 8" gives only its lower bound, and a class name gives 0.
double Sheet::number(Field field) const {
    return sheet::toNumber(host.caption(field));
}

State Sheet::state() const {
    return State{host.captions(), planner.variables(), host.portrait(), host.noticeCount()};
}

const std::string& Profile::caption(Field field) const {
    for (const auto& [f, text] : captions) {
        if (f == field) {
            return text;
        }
    }
    // Thrown because the function returns a reference, and for a missing field there is no text to
    // refer to.
    throw std::out_of_range("no such field in the profile");
}

double Profile::number(Field field) const {
    return sheet::toNumber(caption(field));
}

// The profiles are built once, on first use, and live until the program ends, so callers may keep
// the reference.
const Profile& profileOf(CharacterClass c) {
    using enum Field;
    static const Profile 狂战士{
        {
            {等级框, "1"},       {职业框, "狂战士"},  {物理攻击框, "3 ~ 8"}, {魔法攻击框, "-"},
            {物理防御框, "34"},  {魔法防御框, "1"},   {攻击成功率框, "73"},  {爆击率框, "6"},
            {回避率框, "14"},    {攻击速度框, "102"}, {移动速度框, "100"},   {HP框, "200"},
            {MP框, "20"},        {力量框, "26"},      {敏捷框, "13"},        {体力框, "27"},
            {智慧框, "4"},       {精神框, "10"},      {职业技能一框, "0"},   {职业技能二框, "0"},
            {剩余属性点框, "0"}, {HP恢复框, "3"},     {MP恢复框, "3"},
        },
        "3",
        "8",
        "",
        "",
    };
    // The four texts after the captions repeat the ends of the two ranges: "0" and "2" for 物理攻击框,
    // "8" and "12" for 魔法攻击框. Change a caption and its bounds together.
    static const Profile 魔法师{
        {
            {等级框, "1"},       {职业框, "魔法师"},  {物理攻击框, "0 ~ 2"}, {魔法攻击框, "8 ~ 12"},
            {物理防御框, "30"},  {魔法防御框, "3"},   {攻击成功率框, "72"},  {爆击率框, "3"},
            {回避率框, "13"},    {攻击速度框, "101"}, {移动速度框, "100"},   {HP框, "150"},
            {MP框, "232"},       {力量框, "8"},       {敏捷框, "12"},        {体力框, "13"},
            {智慧框, "25"},      {精神框, "22"},      {职业技能一框, "0"},   {职业技能二框, "0"},
            {剩余属性点框, "0"}, {HP恢复框, "2"},     {MP恢复框, "5"},
        },
        "0",
        "2",
        "8",
        "12",
    };
    if (c == CharacterClass::魔法师) {
        return 魔法师;
    }
    if (c == CharacterClass::狂战士) {
        return 狂战士;
    }
    throw std::invalid_argument("a class still to come has no profile");
}

// Class steps have no partner, because arriving at a class with a profile resets the numbers and
// stepping back does not restore them.
std::optional<Operation> partnerOf(Operation op) {
    using enum Operation;
    switch (op) {
        case NextClass:
        case PreviousClass: return std::nullopt;
        case RaiseLevel: return LowerLevel;
        case LowerLevel: return RaiseLevel;
        case RaiseStrength: return LowerStrength;
        case LowerStrength: return RaiseStrength;
        case RaiseAgility: return LowerAgility;
        case LowerAgility: return RaiseAgility;
        case RaiseStamina: return LowerStamina;
        case LowerStamina: return RaiseStamina;
        case RaiseWisdom: return LowerWisdom;
        case LowerWisdom: return RaiseWisdom;
        case RaiseSpirit: return LowerSpirit;
        case LowerSpirit: return RaiseSpirit;
        case RaiseSkillOne: return LowerSkillOne;
        case LowerSkillOne: return RaiseSkillOne;
        case RaiseSkillTwo: return LowerSkillTwo;
        case LowerSkillTwo: return RaiseSkillTwo;
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new operation is missing above.
    return std::nullopt;
}

}  // namespace sheet_test
