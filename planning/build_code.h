#pragma once

// A build as a short line of printable ASCII that a player can post or send
// and paste back: the class shown, the full class whose numbers are shown,
// the level and the points put into each attribute and skill.
//
//   KAT1-<shown>.<numbers>.<level>.<力量>.<敏捷>.<体力>.<智慧>.<精神>.<技能一>.<技能二>-<CRC>
//
// "KAT" and the version (1); then ten decimal numbers without leading zeros,
// separated by dots: the roster position of the class shown (1 to 4), that of
// the full class whose profile the numbers come from (1 or 2), the level, and
// the points above the class's start value of the five attributes and in the
// two skills; then the CRC-32 of everything before the last '-', as eight
// upper-case hexadecimal digits. Example: KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E.
//
// Bounds: the level lies in 1 to kMaxLevel (the level box is drawn for three
// digits), and all the points together are at most the 5 × (level − 1) the
// levels grant, so no count exceeds 4990 and a restore is at most 5988 clicks.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "sheet/character_class.h"

namespace planning {

inline constexpr int kCodeVersion = 1;
inline constexpr int kMaxLevel = 999;
inline constexpr int kPointsPerLevel = 5;
// Longer pasted text is refused before it is looked at: a summary is about
// one kilobyte.
inline constexpr std::size_t kMaxPasteBytes = 64 * 1024;

struct Build {
    sheet::CharacterClass shown = sheet::CharacterClass::狂战士;
    sheet::CharacterClass numbers = sheet::CharacterClass::狂战士;
    int level = 1;
    // 力量, 敏捷, 体力, 智慧, 精神 above the class's start value, then the
    // points in 职业技能一 and 职业技能二: the order of sheet::kPointFields.
    std::array<int, 7> points{};

    bool operator==(const Build&) const = default;
};

// Why a text gives no build. The front end adds Empty and NotText for what
// the clipboard holds; the rest come from the text.
enum class CodeError {
    Empty,
    NotText,
    TooLong,
    NoCode,
    SeveralCodes,
    UnknownVersion,
    Malformed,
    BadChecksum,
    LevelOutOfBounds,
    TooManyPoints,
    BadClass,
};

// One short line in the window's language.
std::string reasonText(CodeError error);

// Null when the build is one the rules can reach within the bounds above.
std::variant<std::monostate, CodeError> validate(const Build& build);

// The code of a build that validates.
std::string encode(const Build& build);

// Exactly one code, nothing around it.
std::variant<Build, CodeError> decode(std::string_view code);

// A pasted text: the code alone, or anywhere in a text such as a summary. A
// text with two different codes is refused rather than guessed at.
std::variant<Build, CodeError> findBuild(std::string_view text);

}  // namespace planning
