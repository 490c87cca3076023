#include "sheet/number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace sheet {

double toNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched on failure and reads "inf" and "nan";
    // neither is a number the sheet can hold.
    if (error != std::errc{} || !std::isfinite(value)) {
        return 0;
    }
    return value;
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
    } else if (std::isfinite(value) && std::trunc(value) == value) {
        // Precision 0 in fixed notation is exact for every whole double,
        // including those above 2^53 where the shortest form would round.
        result = std::to_chars(buffer, last, value, std::chars_format::fixed, 0);
    } else {
        result = std::to_chars(buffer, last, value, std::chars_format::fixed);
    }
    if (result.ec != std::errc{}) {
        result = std::to_chars(buffer, last, value);  // never longer than 24 characters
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
    // The rules ask this of whole numbers on every click: the integer
    // remainder is what fmod gives there, at a fraction of its cost.
    constexpr double kTwoTo53 = 9007199254740992.0;
    if (n != 0 && std::trunc(n) == n && std::trunc(x) == x && std::fabs(n) < kTwoTo53 &&
        std::fabs(x) < kTwoTo53) {
        return static_cast<std::int64_t>(x) % static_cast<std::int64_t>(n) == 0;
    }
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
