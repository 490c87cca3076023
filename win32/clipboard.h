#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <variant>

#include "planning/build_code.h"

// The build leaves the program and comes back only through the clipboard.

// Puts `text` on the clipboard as Unicode text; false when Windows would
// not let us.
bool copyText(HWND owner, std::wstring_view text);

// The clipboard's text, or why there is none to look at: nothing there, no
// text, or more than a pasted build can be. Never reads past the bound.
std::variant<std::wstring, planning::CodeError> pastedText(HWND owner);
