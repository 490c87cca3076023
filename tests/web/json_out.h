#pragma once

// Just enough JSON for the browser tests' tools: strings of UTF-8 text,
// written as they are but for what JSON must escape.

#include <cstdio>
#include <ostream>
#include <string_view>

namespace web_test {

inline void writeJsonString(std::ostream& os, std::string_view text) {
    os << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            os << '\\' << c;
        } else if (c == '\n') {
            os << "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            os << escaped;
        } else {
            os << c;
        }
    }
    os << '"';
}

}  // namespace web_test
