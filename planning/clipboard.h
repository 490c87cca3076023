#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "planning/build_code.h"

namespace planning {

// The system clipboard as the window needs it; each front end supplies its
// own. Texts are UTF-8 with '\n' line ends.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False when the clipboard would not take the text.
    virtual bool writeText(std::string_view text) = 0;
    // The text it holds, or why there is none (CodeError::Empty,
    // CodeError::NotText; CodeError::TooLong for a text too long to look
    // at, refused before it is converted).
    virtual std::variant<std::string, CodeError> readText() = 0;
};

}  // namespace planning
