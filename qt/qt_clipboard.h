#pragma once

#include "planning/clipboard.h"

// The system clipboard through Qt's, for the window model's copy and paste.
class QtClipboard final : public planning::Clipboard {
public:
    bool writeText(std::string_view text) override;
    std::variant<std::string, planning::CodeError> readText() override;
};
