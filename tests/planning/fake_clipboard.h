#pragma once

// A clipboard in memory for the window model's tests: it holds one text,
// and can be made to refuse a copy as a busy system clipboard does.

#include <string>
#include <string_view>
#include <variant>

#include "planning/clipboard.h"

namespace planning_test {

class FakeClipboard final : public planning::Clipboard {
public:
    bool writeText(std::string_view text) override {
        if (!works) {
            return false;
        }
        held = std::string(text);
        return true;
    }
    std::variant<std::string, planning::CodeError> readText() override { return held; }

    std::string held;
    bool works = true;
};

}  // namespace planning_test
