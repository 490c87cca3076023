// Properties over random inputs. Every whole number a double holds exactly
// is written as its decimal text, and any text is read as from_chars reads
// it. Over random click sequences, for every
// class: a refused click changes nothing, every accepted click is undone by
// its partner, points are conserved, and nothing falls below where its
// profile put it. (RapidCheck only here, so that the example tests also
// build where it is missing: the Windows build.)
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "random_clicks.h"
#include "sheet/number.h"
#include "sheet_support.h"

namespace sheet_test {
namespace {

using enum Operation;

RC_GTEST_PROP(ToText, EveryWholeNumberUpTo2To53IsItsDecimalText, ()) {
    const std::int64_t limit = std::int64_t{1} << 53;
    const auto n = *rc::gen::inRange<std::int64_t>(-limit, limit + 1);
    const std::string text = sheet::toText(static_cast<double>(n));
    RC_ASSERT(text == std::to_string(n));
    RC_ASSERT(sheet::toNumber(text) == static_cast<double>(n));
}

// The class whose profile the numbers came from: the class shown, or for a
// class still to come, the full class shown before it.
CharacterClass numbersOf(const Sheet& sheet, CharacterClass previous) {
    for (CharacterClass c : kFullClasses) {
        if (sheet[Field::职业框] == sheet::className(c)) {
            return c;
        }
    }
    return previous;
}

void checkInvariants(const Sheet& sheet, CharacterClass numbers) {
    const Profile& profile = profileOf(numbers);
    // Every number stays at or above its profile value: every effect of a
    // raise adds, and a lower takes back only what a raise gave.
    for (const auto& [field, text] : profile.captions) {
        if (field != Field::职业框 && field != Field::物理攻击框 && field != Field::魔法攻击框) {
            RC_ASSERT(sheet.number(field) >= profile.number(field));
        }
    }
    double spent = sheet.number(Field::职业技能一框) + sheet.number(Field::职业技能二框);
    for (const PointField& p : kAttributes) {
        spent += sheet.number(p.field) - profile.number(p.field);
    }
    RC_ASSERT(sheet.number(Field::剩余属性点框) + spent == 5 * (sheet.number(Field::等级框) - 1));
}

RC_GTEST_PROP(SheetProperties, ClicksKeepTheSheetConsistentAndUndoable, ()) {
    // Any class to start from: 0 to 3 steps forward from the start class.
    const auto steps = *rc::gen::inRange(0, 4);
    // Long sequences: deep plans, many resets and every guard met.
    const auto ops = *rc::gen::scale(5, rc::gen::container<std::vector<Operation>>(anyClick()));

    Sheet sheet;
    CharacterClass numbers = CharacterClass::狂战士;
    for (int i = 0; i < steps; ++i) {
        sheet.click(NextClass);
        numbers = numbersOf(sheet, numbers);
    }
    for (Operation op : ops) {
        const State before = sheet.state();
        if (!sheet.click(op)) {
            RC_ASSERT(sheet.state() == before);
            continue;
        }
        numbers = numbersOf(sheet, numbers);
        if (const auto partner = partnerOf(op)) {
            const State after = sheet.state();
            RC_ASSERT(sheet.click(*partner));
            RC_ASSERT(sheet.state() == before);
            RC_ASSERT(sheet.click(op));
            RC_ASSERT(sheet.state() == after);
        }
        checkInvariants(sheet, numbers);
    }
}

RC_GTEST_PROP(ReadNumberPrefix, AgreesWithFromCharsOnAnyText, ()) {
    // Characters numbers are made of, so that most texts come close to one.
    const auto text = *rc::gen::container<std::string>(rc::gen::element(
        '0', '1', '5', '9', '.', '-', '+', 'e', 'E', 'i', 'n', 'f', 'a', 'N', '(', ')', 'x', ' '));
    double expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const sheet::NumberPrefix read = sheet::readNumberPrefix(text);
    RC_ASSERT(read.error == error);
    if (error != std::errc::invalid_argument) {
        RC_ASSERT(read.length == static_cast<std::size_t>(end - text.data()));
    }
    if (error == std::errc{} && !std::isnan(expected)) {
        RC_ASSERT(std::memcmp(&read.value, &expected, sizeof expected) == 0);
    }
}

}  // namespace
}  // namespace sheet_test
