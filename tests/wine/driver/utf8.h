#pragma once

#include <string>

namespace wine_driver {

// Windows speaks UTF-16; the rules and the driver's messages UTF-8.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
// A Unix path ("/…") as Wine shows it (drive Z:); a Windows path as it is.
std::wstring windowsPath(const std::string& path);

}  // namespace wine_driver
