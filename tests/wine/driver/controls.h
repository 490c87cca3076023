#pragma once

// The main window's controls by what a test knows them by: a button by its
// accessible name or operation, a label by its field, its name, or as the
// web address's. Each fails the test when the control table has none.

#include <cstddef>
#include <string_view>

#include "sheet/field.h"
#include "sheet/operation.h"

namespace wine_driver {

std::size_t buttonNamed(std::string_view accessibleName);
std::size_t buttonOf(sheet::Operation op);
std::size_t labelOf(sheet::Field field);
std::size_t labelNamed(std::string_view name);
// The web address's label: no button, no row.
std::size_t webAddressLabel();

}  // namespace wine_driver
