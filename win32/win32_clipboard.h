#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <variant>

#include "planning/clipboard.h"

// The build leaves the program and comes back only through the clipboard:
// Windows' own, as Unicode text with CR LF line ends.
class Win32Clipboard final : public planning::Clipboard {
public:
    // The window that owns what the program puts there; until it exists,
    // the program's thread does.
    void setOwner(HWND owner) { owner_ = owner; }

    bool writeText(std::string_view text) override;
    // Never reads past what a pasted build can be.
    std::variant<std::string, planning::CodeError> readText() override;

private:
    HWND owner_ = nullptr;
};
