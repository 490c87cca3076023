// Captions as numbers: the two conversions, the tolerant comparisons, the
// range text, the bound step and the class test.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "sheet/captions.h"
#include "sheet/number.h"
#include "sheet/table_host.h"

namespace sheet {
namespace {

// Every comparison is an exact one on doubles, so a text must give the nearest double and not
// merely a close one. 2^53 + 1 has no double of its own: it lies halfway between 9007199254740992
// and 9007199254740994, and the tie goes to the even one, the lower. An empty caption counts as 0,
// which the bound step and the adjustment further down also depend on.
TEST(ToNumber, ReadsWhatTheRulesWriteAndZeroForNothing) {
    const struct {
        std::string text;
        double number;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"5", 5},
        {"232", 232},
        {"-1", -1},
        {"1000000000000000", 1e15},
        {"9007199254740993", 9007199254740992},  // rounds like any double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toNumber(c.text), c.number);
    }
}

// Only a number at the very first character counts, so "3 ~ 8" gives its lower bound 3, while " 7"
// and "+7" give 0: neither a blank nor a plus sign is skipped. Overflowing texts and spelled
// infinities give 0 as well, so no caption can bring a non-finite number into the arithmetic.
TEST(ToNumber, TextTheProgramNeverWritesGivesItsLeadingNumberOrZero) {
    const struct {
        // A std::string and not a char pointer, because one case holds a NUL in the middle and
        // needs its length given. That literal is split after \0, since "\02" would be read as a
        // single octal escape.
        std::string text;
        double number;
    } cases[] = {
        {"abc", 0},
        {"12abc", 12},
        {"3 ~ 8", 3},
        {"-", 0},
        {" 7", 0},
        {"+7", 0},
        {"2.5", 2.5},
        {"1e3", 1000},
        {"1e400", 0},
        {"-1e400", 0},
        {std::string(400, '9'), 0},
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        {"\xff\xfe", 0},
        {std::string("4\0"
                     "2",
                     3),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toNumber(c.text), c.number);
    }
}

// The reader for libraries without floating-point from_chars, held to
// from_chars itself: the same length, the same error, the same double.
void expectSameAsFromChars(const std::string& text) {
    SCOPED_TRACE(text);
    double expected = 0;
    // On failure from_chars leaves expected untouched, so its value means something only when
    // error is clear.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const NumberPrefix read = readNumberPrefix(text);
    // Text that holds no number has length 0. Text out of range still has its full length: for
    // "1e400" both readers must pass over 5 characters and report result_out_of_range.
    EXPECT_EQ(read.length, error == std::errc::invalid_argument
                               ? 0
                               : static_cast<std::size_t>(end - text.data()));
    EXPECT_EQ(read.error, error);
    if (error == std::errc{}) {
        // Not-a-number is unequal even to itself, and its sign and payload bits may differ between
        // readers, so only its kind is compared.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read.value));
        } else {
            // Bit for bit: exact rounding, and -0 stays -0.
            EXPECT_EQ(std::memcmp(&read.value, &expected, sizeof expected), 0)
                << read.value << " != " << expected;
        }
    }
}

TEST(ReadNumberPrefix, ReadsWhatFromCharsReads) {
    // An exponent counts only with at least one digit: "1e+" is the number 1 with length 1, but
    // "1e+5x" is read up to the x, length 4. "0x1p3" is just the 0 before the x. Among the tiny
    // values, 2e-324 lies below half the smallest subnormal (about 4.94e-324) and 3e-324 above it,
    // so the two fall on different sides of the rounding.
    const std::string cases[] = {
        "",
        "0",
        "-0",
        "7",
        "232",
        "-1",
        "00012",
        "9007199254740993",
        // Fractions and exponents, and where each stops.
        "2.5",
        ".5",
        "5.",
        "-.5",
        "1.2.3",
        "0.1",
        "0.30000000000000004",
        "1e3",
        "1E5",
        "1e",
        "1e+",
        "1e-",
        "1e+5x",
        "1e-5",
        "2.5e+2.",
        "1ee2",
        "123456789012345678901234567890",
        "0.000000000000000000000000000001",
        // Halfway cases that a careless reader rounds the wrong way.
        "9007199254740993.0000000000000000001",
        "2.2250738585072011e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        // Out of range, and the subnormals from_chars keeps.
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "1e-324",
        "2e-324",
        "3e-324",
        "4.9e-324",
        "1e-310",
        "0e-999",
        "0e99999999999",
        std::string(400, '9'),
        "0." + std::string(400, '0'),
        // No number: what from_chars refuses.
        "-",
        "-.",
        ".",
        "+7",
        " 7",
        "abc",
        "e5",
        "--1",
        "0x1p3",
        "\xff\xfe",
        // Infinities and not-a-number, in any case, as far as they are spelled.
        "inf",
        "-inf",
        "INFINITY",
        "-Infinity",
        "infin",
        "infinityx",
        "nan",
        "NaN",
        "-nan",
        "nan(abc_1)",
        "nan(",
        "nan(a-b)",
        "nanx",
        // Only the leading number counts.
        "3 ~ 8",
        "12abc",
        std::string("4\0"
                    "2",
                    3),
    };
    for (const auto& text : cases) {
        expectSameAsFromChars(text);
    }
}

// The reader reads the point as '.', whatever the locale says.
TEST(ReadNumberPrefix, IgnoresTheLocalesDecimalPoint) {
    // With a null pointer setlocale only asks for the current name. The result is copied on the
    // next line because a later setlocale call may overwrite the buffer it points into.
    const char* const old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    // A failed setlocale changes nothing, so the skip below has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // A reader that followed a comma locale would stop at the point and return 2 with length 1.
    // The comma after the 5 also checks that it is not taken for a decimal sign.
    const NumberPrefix read = readNumberPrefix("2.5,7");
    // Put back before the checks, because the locale belongs to the whole process and later tests
    // run under it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(read.value, 2.5);
    EXPECT_EQ(read.length, 3u);
}

// The shortest text that reads back as 1e15 is "1e+15", so a plain shortest conversion would fail
// here; whole numbers need all their digits. Negative zero loses its sign, or a caption could show
// "-0".
TEST(ToText, WritesWholeNumbersWithoutFractionOrExponent) {
    const struct {
        double number;
        std::string text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {232, "232"},
        {-1, "-1"},
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
        {9007199254740992, "9007199254740992"},
        {1152921504606846976.0, "1152921504606846976"},  // 2^60: exact, not rounded to 17 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toText(c.number), c.text);
    }
}

TEST(ToText, NumbersTheRulesNeverMakeAreWrittenSafely) {
    EXPECT_EQ(toText(2.5), "2.5");
    EXPECT_EQ(toText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(toText(-std::numeric_limits<double>::infinity()), "-inf");
    // The text for not-a-number is left open; what counts is that reading it back gives 0.
    EXPECT_EQ(toNumber(toText(std::numeric_limits<double>::quiet_NaN())), 0);

    // The longest texts there are: the largest double and the smallest
    // subnormal, both read back exactly.
    const double largest = std::numeric_limits<double>::max();
    const std::string largestText = toText(largest);
    // The largest double is about 1.8e308, hence 309 digits; the negative one needs one character
    // more for its sign. Any fixed buffer in the conversion has to hold both.
    EXPECT_EQ(largestText.size(), 309u);
    EXPECT_EQ(largestText.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(toNumber(largestText), largest);
    EXPECT_EQ(toNumber(toText(-largest)), -largest);
    // 2^-1074, the smallest positive double: a text with too few decimals would read back as 0.
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(toNumber(toText(tiny)), tiny);
}

// The tolerance is strict at its edge: 1e-7 is not yet greater than 0, 2e-7 is. Equal values
// therefore pass atLeast and fail both greater and differs, and 5 - 1e-8 still counts as at least
// 5. For divides, 1e15 + 1 is a multiple of 7 and 1e15 leaves 6, so large values must keep their
// exact remainder. A zero divisor or an infinite x gives false.
TEST(Comparisons, DecideWithinOneTenMillionth) {
    enum Kind { Greater, AtLeast, Differs, Divides };
    const struct {
        Kind kind;
        double a, b;  // x and c; for Divides n and x
        bool holds;
    } cases[] = {
        {Greater, 1, 0, true},
        {Greater, 0, 0, false},
        {Greater, 1e-7, 0, false},
        {Greater, 2e-7, 0, true},
        {Greater, 26, 26, false},
        {Greater, 27, 26, true},
        {AtLeast, 5, 5, true},
        {AtLeast, 4, 5, false},
        {AtLeast, 5 - 1e-8, 5, true},
        {AtLeast, 6, 5, true},
        {Differs, 1, 1, false},
        {Differs, 2, 1, true},
        {Differs, 1 + 1e-8, 1, false},
        {Divides, 5, 0, true},
        {Divides, 5, -1, false},
        {Divides, 5, -5, true},
        {Divides, 5, 15, true},
        {Divides, 4, 6, false},
        {Divides, 7, 1e15 + 1, true},
        {Divides, 7, 1e15, false},
        // Never met by the rules, but must not misfire.
        {Divides, 0, 5, false},
        {Divides, 5, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ": " << c.a << ", " << c.b);
        switch (c.kind) {
            case Greater: EXPECT_EQ(greater(c.a, c.b), c.holds); break;
            case AtLeast: EXPECT_EQ(atLeast(c.a, c.b), c.holds); break;
            case Differs: EXPECT_EQ(differs(c.a, c.b), c.holds); break;
            case Divides: EXPECT_EQ(divides(c.a, c.b), c.holds); break;
        }
    }
}

// Empty bounds still get the separator, so the result is never shorter than its three characters.
TEST(RangeText, PutsTheLowerBoundFirst) {
    EXPECT_EQ(rangeText("0", "2"), "0 ~ 2");
    EXPECT_EQ(rangeText("3", "8"), "3 ~ 8");
    EXPECT_EQ(rangeText("", ""), " ~ ");
}

TEST(BoundStep, AddsOrTakesOneAndCountsAnAbsentTextAsZero) {
    const struct {
        // Absent and empty are different inputs that must give the same result, so both are
        // listed.
        std::optional<std::string> bound;
        int step;
        std::string result;
    } cases[] = {
        {std::nullopt, +1, "1"}, {std::nullopt, -1, "-1"}, {"", +1, "1"},     {"3", +1, "4"},
        {"0", -1, "-1"},         {"-1", +1, "0"},          {"99", +1, "100"}, {"100", -1, "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound.value_or("<absent>"));
        // boundStep writes its result into the argument, and the case itself is const. An absent
        // bound must come back holding a text, as an empty optional would not equal c.result.
        std::optional<std::string> bound = c.bound;
        boundStep(bound, c.step);
        EXPECT_EQ(bound, c.result);
    }
}

TEST(ClassTest, MatchesTheCaptionByteForByte) {
    const std::string name = "魔法师";
    TableHost host;
    host.writeCaption(Field::职业框, name);
    EXPECT_TRUE(classTest(host, name));

    // These include a prefix of the name and the name with a blank on either side, so neither a
    // prefix match nor trimming would pass.
    for (const std::string other : {"龙骑士", "狂战士", "", "魔法", "魔法师 ", " 魔法师"}) {
        host.writeCaption(Field::职业框, other);
        EXPECT_FALSE(classTest(host, name)) << other;
    }
    // Flipping the lowest bit always changes the byte, so each round differs from the name in
    // exactly one place, at the same length.
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::string oneByteOff = name;
        oneByteOff[i] = static_cast<char>(oneByteOff[i] ^ 1);
        host.writeCaption(Field::职业框, oneByteOff);
        EXPECT_FALSE(classTest(host, name)) << "byte " << i;
    }
}

TEST(Adjust, ReadsTheCaptionAfreshEachTime) {
    TableHost host;
    host.writeCaption(Field::HP框, "");
    EXPECT_EQ(adjust(host, Field::HP框, 7), 7);
    host.writeCaption(Field::HP框, "100");  // changed behind its back
    // 100 - 7 is 93; an adjustment that remembered its own last result of 7 would give 0 here.
    EXPECT_EQ(adjust(host, Field::HP框, -7), 93);
    EXPECT_EQ(host.caption(Field::HP框), "93");
}

}  // namespace
}  // namespace sheet
