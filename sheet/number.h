#pragma once

#include <string>
#include <string_view>

namespace sheet {

// Every value of the sheet is a double that holds a whole number; captions
// carry it as decimal text.

// The number a caption spells. Empty text gives 0. For text the program
// never writes, the result is the longest leading decimal number that
// std::from_chars reads (an optional '-', digits, fraction, exponent), so
// "12abc" gives 12; it is 0 when the text does not start with such a number
// ("abc", " 7", "+7", "-") or when that number is not a finite double
// ("1e400", a 400-digit string, "inf", "nan").
double toNumber(std::string_view text);

// Decimal text of a number. A whole number is written exactly, with no
// fraction or exponent and a leading '-' when negative ("0", "232", "-1");
// -0 is written "0". Numbers the rules never make are still written without
// harm: a fraction in its shortest round-trip form ("2.5"), a non-finite
// number as "inf", "-inf" or "nan" (which toNumber reads back as 0).
std::string toText(double value);

// Comparisons with the tolerance of one ten-millionth.
inline constexpr double kTolerance = 1e-7;
bool greater(double x, double c);  // x > c
bool atLeast(double x, double c);  // x >= c
bool differs(double x, double c);  // x != c
bool divides(double n, double x);  // n divides x: the remainder of x / n is within tolerance of 0

// How an attack range is shown: lower bound, " ~ ", upper bound.
std::string rangeText(std::string_view lower, std::string_view upper);

}  // namespace sheet
