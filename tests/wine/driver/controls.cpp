/*
 * Turns what a test knows a control by into its index in the layout's button or label table, the
 * same index the driver hands to the window to reach the real control. Every lookup runs through
 * one linear search that ends the test run on a miss, so callers use the result unchecked.
 */
#include "controls.h"

#include <string>

#include "deadline.h"
#include "planning/layout.h"

namespace wine_driver {

namespace {

template <typename Table, typename Match>
std::size_t find(const Table& table, Match match, const std::string& none) {
    // Table order decides: if two entries match, the first one wins.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (match(table[i])) {
            return i;
        }
    }
    // Does not return, so no "not found" index ever reaches a caller.
    fail(none);
}

}  // namespace

std::size_t buttonNamed(std::string_view accessibleName) {
    return find(
        layout::kButtons, [&](const auto& b) { return b.accessibleName == accessibleName; },
        "no button is named \"" + std::string(accessibleName) + "\"");
}

std::size_t buttonOf(sheet::Operation op) {
    return find(
        layout::kButtons, [&](const auto& b) { return b.operation == op; },
        "no button runs the operation");
}

std::size_t labelOf(sheet::Field field) {
    return find(
        layout::kLabels, [&](const auto& l) { return l.field == field; },
        "no label shows the field");
}

// The whole name must match exactly; a part of it finds nothing.
std::size_t labelNamed(std::string_view name) {
    return find(
        layout::kLabels, [&](const auto& l) { return l.name == name; },
        "no label is named " + std::string(name));
}

// Matched by placeholder, so it needs neither a field nor a name.
std::size_t webAddressLabel() {
    return find(
        layout::kLabels, [](const auto& l) { return l.placeholder == layout::kWebAddress; },
        "no label shows the web address");
}

}  // namespace wine_driver
