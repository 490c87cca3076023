#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sheet/planner.h"
#include "sheet/table_host.h"

namespace sheet {

std::ostream& operator<<(std::ostream& os, Operation op);
std::ostream& operator<<(std::ostream& os, CharacterClass c);
std::ostream& operator<<(std::ostream& os, Field field);

}  // namespace sheet

namespace sheet_test {

using sheet::CharacterClass;
using sheet::Field;
using sheet::Operation;

// Everything a click could change: the captions, the program variables, the
// portrait shown and the notices opened.
struct State {
    sheet::TableHost::Captions captions;
    sheet::ProgramVariables variables;
    std::optional<CharacterClass> portrait;
    int notices = 0;

    bool operator==(const State&) const = default;
};
std::ostream& operator<<(std::ostream& os, const State& state);

// What differs from one state to the next, by field or variable name, with
// the new value ("<absent>" for a bound that has no text).
using Changes = std::map<std::string, std::string>;
Changes changesBetween(const State& before, const State& after);

// A planner started on a table host, as the main window starts it, then
// stepped forward to the wanted class.
class Sheet {
public:
    explicit Sheet(CharacterClass c = CharacterClass::狂战士);

    bool click(Operation op) { return planner.run(op, host); }
    // Clicks n times; returns how many were accepted.
    int click(Operation op, int n);
    // Clicks once and returns what changed, or nothing when it was refused.
    std::optional<Changes> changesOf(Operation op);

    const std::string& operator[](Field field) const { return host.caption(field); }
    double number(Field field) const;
    State state() const;

    sheet::TableHost host;
    sheet::Planner planner;
};

// The starting profiles as the class rules give them: every caption (`职业框`
// included) and the four bounds ("" where the profile writes none).
struct Profile {
    std::vector<std::pair<Field, std::string>> captions;
    std::string 物理攻击下限, 物理攻击上限, 魔法攻击下限, 魔法攻击上限;

    const std::string& caption(Field field) const;
    double number(Field field) const;
};
const Profile& profileOf(CharacterClass c);

inline constexpr CharacterClass kAllClasses[] = {CharacterClass::狂战士, CharacterClass::魔法师,
                                                 CharacterClass::龙骑士, CharacterClass::圣射手};
inline constexpr CharacterClass kFullClasses[] = {CharacterClass::狂战士, CharacterClass::魔法师};

// The five attributes and two skills, with their buttons.
struct PointField {
    Field field;
    Operation raise, lower;
};
inline constexpr PointField kAttributes[] = {
    {Field::力量框, Operation::RaiseStrength, Operation::LowerStrength},
    {Field::敏捷框, Operation::RaiseAgility, Operation::LowerAgility},
    {Field::体力框, Operation::RaiseStamina, Operation::LowerStamina},
    {Field::智慧框, Operation::RaiseWisdom, Operation::LowerWisdom},
    {Field::精神框, Operation::RaiseSpirit, Operation::LowerSpirit},
};
inline constexpr PointField kSkills[] = {
    {Field::职业技能一框, Operation::RaiseSkillOne, Operation::LowerSkillOne},
    {Field::职业技能二框, Operation::RaiseSkillTwo, Operation::LowerSkillTwo},
};

// The other half of a raise/lower pair; nothing for the class buttons.
std::optional<Operation> partnerOf(Operation op);

}  // namespace sheet_test
