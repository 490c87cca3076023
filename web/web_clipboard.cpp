/*
 * Holds one text in each direction: a newer one replaces whatever was not yet taken.
 */
#include "web/web_clipboard.h"

#include <utility>

namespace web {

bool WebClipboard::writeText(std::string_view text) {
    written_ = std::string(text);
    return true;
}

std::variant<std::string, planning::CodeError> WebClipboard::readText() {
    if (!offered_) {
        return planning::CodeError::Empty;
    }
    std::string text = std::move(*offered_);
    // Moving out leaves the optional engaged, so without this reset offered() would stay true.
    offered_.reset();
    return text;
}

std::optional<std::string> WebClipboard::takeWritten() {
    std::optional<std::string> text = std::move(written_);
    written_.reset();
    return text;
}

}  // namespace web
