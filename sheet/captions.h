#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/field.h"
#include "sheet/host.h"

namespace sheet {

// Reading and writing the sheet's captions as numbers. Every call goes to
// the host: the rules keep no number from one call to the next.

double readNumber(const Host& host, Field field);
// Writes the number and returns it.
double writeNumber(Host& host, Field field, double value);
// field := field + delta; returns the number written.
double adjust(Host& host, Field field, double delta);

// True when `职业框` shows exactly this name, byte for byte.
bool classTest(const Host& host, std::string_view name);

// An attack bound held as text: bound := bound ± 1, an absent text counting as 0.
void boundStep(std::optional<std::string>& bound, int step);

// A bound's text; an absent bound reads as empty.
inline std::string_view textOf(const std::optional<std::string>& bound) {
    return bound ? std::string_view(*bound) : std::string_view();
}

}  // namespace sheet
