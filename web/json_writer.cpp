/*
 * Builds JSON text front to back in one string and puts the commas in itself. A single flag,
 * needComma_, is enough for nesting: opening a container or writing a key clears it, and finishing
 * a value or a container sets it. Pairing begins with ends and keys with values is left to the
 * caller, as nothing here checks it.
 */
#include "web/json_writer.h"

#include <cmath>
#include <cstdio>

namespace web {

void JsonWriter::separate() {
    if (needComma_) {
        text_ += ',';
    }
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    text_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    text_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Goes through value() for the comma and the escaping; the flag is cleared below so that no
    // comma lands between the colon and the value.
    value(name);
    text_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    text_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    text_ += escaped;
                } else {
                    // UTF-8 passes through: the script decodes the string as UTF-8.
                    text_ += c;
                }
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    if (!std::isfinite(number)) {
        // JSON has no spelling for infinity or NaN.
        text_ += "null";
        return *this;
    }
    char buffer[32];
    // Seventeen digits bring a double back exactly when parsed: 0.1 goes out as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", number);
    text_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    separate();
    text_ += truth ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(const layout::Rect& rect) {
    beginArray();
    value(rect.x).value(rect.y).value(rect.width).value(rect.height);
    return endArray();
}

std::string cssColour(const layout::Rgb& colour) {
    // Room for exactly '#', six digits and the terminating zero.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return buffer;
}

JsonWriter& JsonWriter::value(const layout::Rgb& colour) {
    return value(cssColour(colour));
}

}  // namespace web
