// The build code: what it encodes, a corpus of real codes and broken ones
// with the reason each broken one gives, and the decoder fuzzed with
// arbitrary and mangled text.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <variant>

#include "planning/build_code.h"

namespace planning_test {
namespace {

using planning::Build;
using planning::CodeError;
using sheet::CharacterClass;

using Result = std::variant<Build, CodeError>;

// Real codes, as the program writes them for these builds.
struct RealCode {
    const char* code;
    Build build;
};
const RealCode kRealCodes[] = {
    {"KAT1-1.1.1.0.0.0.0.0.0.0-2D07C36E", {}},
    {"KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E",
     {CharacterClass::魔法师, CharacterClass::魔法师, 3, {4, 0, 0, 6, 0, 0, 0}}},
    {"KAT1-3.2.4.0.0.2.3.0.0.1-51B7221D",
     {CharacterClass::龙骑士, CharacterClass::魔法师, 4, {0, 0, 2, 3, 0, 0, 1}}},
    {"KAT1-4.1.40.60.30.40.0.0.10.10-832C2FD5",
     {CharacterClass::圣射手, CharacterClass::狂战士, 40, {60, 30, 40, 0, 0, 10, 10}}},
    {"KAT1-1.1.999.0.0.0.0.0.4990.0-2E2FBE77",
     {CharacterClass::狂战士, CharacterClass::狂战士, 999, {0, 0, 0, 0, 0, 4990, 0}}},
    {"KAT1-3.1.2.1.1.1.1.1.0.0-D8BA9FE4",
     {CharacterClass::龙骑士, CharacterClass::狂战士, 2, {1, 1, 1, 1, 1, 0, 0}}},
};

TEST(BuildCode, RealCodesEncodeAndDecodeBothWays) {
    for (const RealCode& real : kRealCodes) {
        EXPECT_EQ(planning::encode(real.build), real.code);
        EXPECT_EQ(planning::decode(real.code), Result(real.build)) << real.code;
    }
}

// Broken codes and other pasted texts, each with the reason it gives.
struct BadInput {
    std::string text;
    CodeError error;
};

TEST(BuildCode, BadInputIsRefusedWithItsReason) {
    const std::string good = "KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E";
    const BadInput cases[] = {
        {"", CodeError::Empty},
        {" \n\t ", CodeError::Empty},
        {"我的狂战士很强", CodeError::NoCode},
        {"KAT虚拟配点程序 VER.1.5.", CodeError::NoCode},
        {"XKAT1-1.1.1.0.0.0.0.0.0.0-2D07C36E", CodeError::NoCode},
        {std::string(planning::kMaxPasteBytes + 1, 'a'), CodeError::TooLong},
        {good + "\n" + "KAT1-1.1.1.0.0.0.0.0.0.0-2D07C36E", CodeError::SeveralCodes},
        {"KAT2-1.1.1.0.0.0.0.0.0.0-5619418D", CodeError::UnknownVersion},
        {"KAT10-1.1.1", CodeError::UnknownVersion},
        {"KAT1-2.2.3.4.0.0.6.0.0.0-D624F07", CodeError::Malformed},  // cut short
        {"KAT1-2.2.3.4.0.0.6.0.0", CodeError::Malformed},
        {"KAT1-2.2.3.4.0.0.6.0.0.0-d624f07e", CodeError::Malformed},   // case changed
        {"KAT1-1.1.1.0.0.0.0.0.0-4957BE86", CodeError::Malformed},     // nine fields
        {"KAT1-1.1.01.0.0.0.0.0.0.0-8D997C64", CodeError::Malformed},  // leading zero
        {"KAT1-1.1..0.0.0.0.0.0.0-8D997C64", CodeError::Malformed},
        {"KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E" + std::string(200, '0'), CodeError::Malformed},
        {"KAT1-2.2.3.5.0.0.6.0.0.0-D624F07E", CodeError::BadChecksum},  // tampered
        {"KAT1-2.2.3.4.0.0.6.0.0.0-D624F07F", CodeError::BadChecksum},
        {"KAT1-1.1.1000.0.0.0.0.0.0.0-9A7480C5", CodeError::LevelOutOfBounds},
        {"KAT1-1.1.0.0.0.0.0.0.0.0-94FC1886", CodeError::LevelOutOfBounds},
        {"KAT1-1.1.99999999999999.0.0.0.0.0.0.0-B3F2C430", CodeError::LevelOutOfBounds},
        {"KAT1-1.1.2.5.0.0.0.0.0.1-56522A92", CodeError::TooManyPoints},
        {"KAT1-1.1.999.0.0.0.0.0.0.4991-E841E0A1", CodeError::TooManyPoints},
        {"KAT1-2.1.1.0.0.0.0.0.0.0-8E5145C7", CodeError::BadClass},  // 魔法师 with 狂战士's numbers
        {"KAT1-5.1.1.0.0.0.0.0.0.0-C46FCE8C", CodeError::BadClass},
        {"KAT1-3.3.1.0.0.0.0.0.0.0-8D8F5558", CodeError::BadClass},
    };
    for (const BadInput& bad : cases) {
        EXPECT_EQ(planning::findBuild(bad.text), Result(bad.error)) << bad.text.substr(0, 80);
        EXPECT_FALSE(planning::reasonText(bad.error).empty());
    }
}

TEST(BuildCode, IsFoundAnywhereInAPastedText) {
    const Result mage = kRealCodes[1].build;
    for (const std::string text : {
             "KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E",
             "  KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E\r\n",
             "法师配点：KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E。",
             "see KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E.",
             "KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E twice KAT1-2.2.3.4.0.0.6.0.0.0-D624F07E",
         }) {
        EXPECT_EQ(planning::findBuild(text), mage) << text;
    }
}

// Mangling one character of a real code: the CRC catches every change of
// one character, so no mangled code gives a build.
RC_GTEST_PROP(BuildCode, AnyOneCharacterChangeIsRefused, ()) {
    const std::string code = *rc::gen::elementOf(std::vector<std::string>{
        kRealCodes[0].code, kRealCodes[1].code, kRealCodes[2].code, kRealCodes[3].code});
    const auto at = *rc::gen::inRange<std::size_t>(0, code.size());
    std::string mangled = code;
    switch (*rc::gen::inRange(0, 3)) {
        case 0:
            mangled[at] = *rc::gen::distinctFrom(rc::gen::inRange<char>(32, 127), code[at]);
            break;
        case 1: mangled.erase(at, 1); break;
        default: mangled.insert(at, 1, *rc::gen::inRange<char>(32, 127)); break;
    }
    RC_PRE(mangled != code);
    const Result result = planning::findBuild(mangled);
    // Inserting a space or such before the code or after it leaves the code
    // whole, and finding it is right.
    if (const Build* build = std::get_if<Build>(&result)) {
        RC_ASSERT(mangled.find(planning::encode(*build)) != std::string::npos);
    }
}

// Fuzzing: arbitrary bytes, and text made of what codes are made of. The
// decoder must not crash (the sanitizer build checks memory and undefined
// behaviour), and whatever it accepts must be the one canonical code of a
// valid build.
rc::Gen<std::string> codeLike() {
    return rc::gen::oneOf(
        rc::gen::arbitrary<std::string>(),
        rc::gen::map(rc::gen::container<std::string>(
                         rc::gen::elementOf(std::string("KAT1-.0123456789ABCDEF \n"))),
                     [](std::string s) { return "KAT1-" + s; }),
        rc::gen::map(rc::gen::container<std::vector<int>>(10, rc::gen::inRange(0, 1200)),
                     [](const std::vector<int>& v) {
                         std::string s = "KAT1-";
                         for (std::size_t i = 0; i < v.size(); ++i) {
                             s += (i ? "." : "") + std::to_string(v[i]);
                         }
                         return s + "-00000000";
                     }));
}

RC_GTEST_PROP(BuildCode, DecodingArbitraryTextNeverGoesWrong, ()) {
    const std::string text = *codeLike();
    const Result decoded = planning::decode(text);
    if (const Build* build = std::get_if<Build>(&decoded)) {
        RC_ASSERT(std::holds_alternative<std::monostate>(planning::validate(*build)));
        RC_ASSERT(planning::encode(*build) == text);
    }
    const Result found = planning::findBuild(text);
    if (const Build* build = std::get_if<Build>(&found)) {
        RC_ASSERT(text.find(planning::encode(*build)) != std::string::npos);
    }
}

RC_GTEST_PROP(BuildCode, EveryValidBuildRoundTrips, ()) {
    Build build;
    build.numbers = *rc::gen::element(CharacterClass::狂战士, CharacterClass::魔法师);
    build.shown = build.numbers == CharacterClass::狂战士
                      ? *rc::gen::element(CharacterClass::狂战士, CharacterClass::龙骑士,
                                          CharacterClass::圣射手)
                      : *rc::gen::element(CharacterClass::魔法师, CharacterClass::龙骑士,
                                          CharacterClass::圣射手);
    build.level = *rc::gen::inRange(1, planning::kMaxLevel + 1);
    int left = 5 * (build.level - 1);
    for (int& p : build.points) {
        p = *rc::gen::inRange(0, left + 1);
        left -= p;
    }
    const std::string code = planning::encode(build);
    RC_ASSERT(code.size() <= 60u);
    RC_ASSERT(planning::decode(code) == Result(build));
}

}  // namespace
}  // namespace planning_test
