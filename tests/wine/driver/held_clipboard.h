#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "planning/clipboard.h"

namespace wine_driver {

// A twin window model's clipboard: holds what the program's would.
class HeldClipboard final : public planning::Clipboard {
public:
    bool writeText(std::string_view text) override {
        held_ = std::string(text);
        return true;
    }
    std::variant<std::string, planning::CodeError> readText() override { return held_; }

private:
    std::string held_;
};

}  // namespace wine_driver
