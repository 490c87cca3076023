#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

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

// What std::from_chars(first, last, value) reads from the start of `text`
// in the general format, for standard libraries that lack it for floating
// point (toNumber uses it there): the value (0 unless `error` is clear),
// how many characters the number took (0 when there is none), and the
// error, std::errc::invalid_argument for no number and
// std::errc::result_out_of_range for one no double holds, as from_chars
// says them. Exact: the digits are rounded once, by the C library.
struct NumberPrefix {
    double value = 0;
    std::size_t length = 0;
    std::errc error{};
};
NumberPrefix readNumberPrefix(std::string_view text);
// The same through std::from_chars where the library has it.
NumberPrefix leadingNumber(std::string_view text);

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
