#pragma once

#include <string>
#include <string_view>

// The rules and the control table hold UTF-8; Windows wants UTF-16.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
