#pragma once

// JSON text for the page's script: the bridge hands the window's state
// over as one string per call, which the script parses with JSON.parse.

#include <string>
#include <string_view>

#include "planning/layout.h"

namespace web {

// "#rrggbb", as CSS and a web app manifest read a colour.
std::string cssColour(const layout::Rgb& colour);

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(int number);
    JsonWriter& value(double number);
    JsonWriter& value(bool truth);
    JsonWriter& null();
    // [x, y, width, height]
    JsonWriter& value(const layout::Rect& rect);
    // "#rrggbb", as CSS reads it.
    JsonWriter& value(const layout::Rgb& colour);

    const std::string& text() const { return text_; }

private:
    void separate();

    std::string text_;
    // A value was written at this depth: the next one needs a comma.
    bool needComma_ = false;
};

}  // namespace web
