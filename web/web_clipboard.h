#pragma once

// The clipboard as a page has it: a page may not read the system clipboard
// when it likes, nor always write it, and never at once. A copy is kept
// here for the script to hand on (to a copy event, or the asynchronous
// clipboard); a paste runs only once the script has offered the text (from
// a paste event, the asynchronous clipboard, or the page's own text field).

#include <optional>
#include <string>

#include "planning/clipboard.h"

namespace web {

class WebClipboard final : public planning::Clipboard {
public:
    bool writeText(std::string_view text) override;
    std::variant<std::string, planning::CodeError> readText() override;

    // The text last copied, once: for the script to put on the clipboard.
    std::optional<std::string> takeWritten();
    // The text the next paste reads.
    void offer(std::string text) { offered_ = std::move(text); }
    bool offered() const { return offered_.has_value(); }

private:
    std::optional<std::string> written_;
    std::optional<std::string> offered_;
};

}  // namespace web
