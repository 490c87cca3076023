#include "sheet/number.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace sheet {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` starts with `word`, in either case.
bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

NumberPrefix readNumberPrefix(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++at;
    }
    const std::string_view rest = text.substr(at);
    const double sign = negative ? -1.0 : 1.0;
    if (startsWithWord(rest, "inf")) {
        const std::size_t length = startsWithWord(rest, "infinity") ? 8 : 3;
        return {sign * std::numeric_limits<double>::infinity(), at + length, {}};
    }
    if (startsWithWord(rest, "nan")) {
        // "nan(chars)" is one token; an unclosed parenthesis is not part of it.
        std::size_t length = 3;
        if (rest.size() > 3 && rest[3] == '(') {
            std::size_t i = 4;
            while (i < rest.size() && (isDigit(rest[i]) || rest[i] == '_' ||
                                       (lower(rest[i]) >= 'a' && lower(rest[i]) <= 'z'))) {
                ++i;
            }
            if (i < rest.size() && rest[i] == ')') {
                length = i + 1;
            }
        }
        return {std::copysign(std::numeric_limits<double>::quiet_NaN(), sign), at + length, {}};
    }

    // Digits, an optional point and digits, at least one digit in all;
    // then an exponent only where it has digits of its own.
    bool nonZero = false;
    std::size_t digits = 0;
    std::size_t point = std::string_view::npos;
    std::size_t i = at;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            ++digits;
            nonZero = nonZero || text[i] != '0';
        } else if (text[i] == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return {0, 0, std::errc::invalid_argument};
    }
    if (i < text.size() && lower(text[i]) == 'e') {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) {
                ++e;
            }
            i = e;
        }
    }

    // strtod reads the point of the current locale: the copy is given it.
    std::string number(text.substr(0, i));
    if (point != std::string_view::npos) {
        const char* const localePoint = std::localeconv()->decimal_point;
        number.replace(point, 1, localePoint != nullptr && *localePoint != 0 ? localePoint : ".");
    }
    const int savedErrno = errno;
    const double value = std::strtod(number.c_str(), nullptr);
    errno = savedErrno;
    // from_chars takes subnormal results but not those that overflow or
    // that round a number with a non-zero digit to zero.
    if (std::isinf(value) || (value == 0 && nonZero)) {
        return {0, i, std::errc::result_out_of_range};
    }
    return {value, i, {}};
}

NumberPrefix leadingNumber(std::string_view text) {
#if PLANNER_HAVE_FLOAT_CHARCONV
    NumberPrefix read;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read.value);
    read.error = error;
    read.length = static_cast<std::size_t>(end - text.data());
    if (error != std::errc{}) {
        read.value = 0;
    }
    if (error == std::errc::invalid_argument) {
        read.length = 0;
    }
    return read;
#else
    return readNumberPrefix(text);
#endif
}

double toNumber(std::string_view text) {
    const NumberPrefix read = leadingNumber(text);
    // from_chars reads "inf" and "nan"; neither is a number the sheet can hold.
    if (read.error != std::errc{} || !std::isfinite(read.value)) {
        return 0;
    }
    return read.value;
}

std::string toText(double value) {
    if (value == 0) {
        return "0";  // also for -0, which would otherwise read "-0"
    }
    // The largest finite double has 309 integer digits; the longest
    // shortest-form fraction (a subnormal) about 330 characters.
    char buffer[400];
    char* const last = buffer + sizeof buffer;
    std::to_chars_result result{};
    // Every value the rules make is a whole number well inside 64 bits: the
    // integer conversion is exact there and several times faster.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value > -kTwoTo63 && value < kTwoTo63 && std::trunc(value) == value) {
        result = std::to_chars(buffer, last, static_cast<std::int64_t>(value));
    } else {
#if PLANNER_HAVE_FLOAT_CHARCONV
        if (std::isfinite(value) && std::trunc(value) == value) {
            // Precision 0 in fixed notation is exact for every whole double,
            // including those above 2^53 where the shortest form would round.
            result = std::to_chars(buffer, last, value, std::chars_format::fixed, 0);
        } else {
            result = std::to_chars(buffer, last, value, std::chars_format::fixed);
        }
        if (result.ec != std::errc{}) {
            result = std::to_chars(buffer, last, value);  // never longer than 24 characters
        }
#else
        // Without floating-point to_chars: whole numbers exactly, as above;
        // a fraction in the fewest significant digits that read back as
        // the same double, in printf's %g form ("2.5", "1e-05").
        int length = 0;
        if (std::isfinite(value) && std::trunc(value) == value) {
            length = std::snprintf(buffer, sizeof buffer, "%.0f", value);
        } else {
            for (int digits = 1; digits <= 17; ++digits) {
                length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
                if (!std::isfinite(value) || std::strtod(buffer, nullptr) == value) {
                    break;
                }
            }
        }
        result.ptr = buffer + std::max(0, length);
#endif
    }
    return std::string(buffer, result.ptr);
}

bool greater(double x, double c) {
    return x - c > kTolerance;
}

bool atLeast(double x, double c) {
    return x - c >= -kTolerance;
}

bool differs(double x, double c) {
    return std::fabs(x - c) > kTolerance;
}

bool divides(double n, double x) {
    // fmod is exact, so the tolerance never decides for whole numbers; a
    // non-finite x or a zero n gives NaN, which divides nothing.
    return std::fabs(std::fmod(x, n)) <= kTolerance;
}

std::string rangeText(std::string_view lower, std::string_view upper) {
    std::string text;
    text.reserve(lower.size() + 3 + upper.size());
    text.append(lower).append(" ~ ").append(upper);
    return text;
}

}  // namespace sheet
