// Prints the tables the page shares with the desktop programs as JSON, so
// that the browser tests check it against them rather than copies:
//
//   tables scripts    the shared gesture scripts (tests/gestures), one a
//                     line: the very rows the window model, the Qt window
//                     and the Windows program play
//   tables controls   the main window's buttons (in Tab order) and labels
//
// Names, not enum values: buttons by accessible name, fields by label name,
// keys by the DOM's `key`, the menu's undo and redo entries by their text.
#include <iostream>
#include <string_view>
#include <type_traits>
#include <variant>

#include "gestures/gesture_scripts.h"
#include "json_out.h"
#include "planning/context_menu.h"

namespace {

using web_test::writeJsonString;

std::string_view domKey(planning::Key key) {
    using planning::Key;
    switch (key) {
        case Key::Z: return "z";
        case Key::Y: return "y";
        case Key::C: return "c";
        case Key::V: return "v";
        case Key::B: return "b";
        case Key::D: return "d";
        case Key::T: return "t";
        case Key::Escape: return "Escape";
        case Key::Enter: return "Enter";
        case Key::Plus: return "+";
        case Key::Equal: return "=";
        case Key::Minus: return "-";
        case Key::Other: break;
    }
    return "Unidentified";
}

std::string_view balloonKind(planning::Balloon::Kind kind) {
    switch (kind) {
        case planning::Balloon::Kind::Preview: return "preview";
        case planning::Balloon::Kind::Message: return "message";
        case planning::Balloon::Kind::None: break;
    }
    return "none";
}

void writeHeld(const gesture_scripts::Held& held) {
    std::cout << ",\"shift\":" << (held.shift ? "true" : "false")
              << ",\"ctrl\":" << (held.ctrl ? "true" : "false");
}

void writeStep(const gesture_scripts::Step& step) {
    std::visit(
        [](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            using namespace gesture_scripts;
            if constexpr (std::is_same_v<T, Hover>) {
                std::cout << "{\"step\":\"hover\",\"button\":";
                writeJsonString(std::cout, s.button);
            } else if constexpr (std::is_same_v<T, Keys>) {
                std::cout << "{\"step\":\"keys\"";
                writeHeld(s.held);
            } else if constexpr (std::is_same_v<T, Click>) {
                std::cout << "{\"step\":\"click\",\"button\":";
                writeJsonString(std::cout, s.button);
                writeHeld(s.held);
            } else if constexpr (std::is_same_v<T, Hold>) {
                std::cout << "{\"step\":\"hold\",\"button\":";
                writeJsonString(std::cout, s.button);
                std::cout << ",\"ms\":" << s.ms;
            } else if constexpr (std::is_same_v<T, Wheel>) {
                std::cout << "{\"step\":\"wheel\",\"over\":";
                writeJsonString(std::cout, sheet::fieldName(s.over));
                std::cout << ",\"delta\":" << s.delta;
                writeHeld(s.held);
            } else if constexpr (std::is_same_v<T, Press>) {
                std::cout << "{\"step\":\"press\",\"key\":";
                writeJsonString(std::cout, domKey(s.chord.key));
                writeHeld(Held{s.chord.shift, s.chord.ctrl});
            } else if constexpr (std::is_same_v<T, Clipboard>) {
                std::cout << "{\"step\":\"clipboard\",\"text\":";
                writeJsonString(std::cout, s.text);
            } else if constexpr (std::is_same_v<T, Wait>) {
                std::cout << "{\"step\":\"wait\",\"ms\":" << s.ms;
            }
            std::cout << '}';
        },
        step);
}

// 撤销 and 重做 with whether each is greyed, when the row says.
void writeMenu(gesture_scripts::Greyed greyed) {
    if (greyed == gesture_scripts::Greyed::Unchecked) {
        std::cout << "null";
        return;
    }
    const auto menu = planning::ContextMenu::forSheet(true, true);
    const auto greyedNow = gesture_scripts::greyedCommands(greyed);
    std::cout << '{';
    bool first = true;
    for (const planning::Command command : {planning::Command::Undo, planning::Command::Redo}) {
        bool isGreyed = false;
        for (const planning::Command g : greyedNow) {
            isGreyed = isGreyed || g == command;
        }
        std::cout << (first ? "" : ",");
        first = false;
        writeJsonString(std::cout, menu.find(command)->text);
        std::cout << ':' << (isGreyed ? "false" : "true");
    }
    std::cout << '}';
}

void writeControls() {
    std::cout << "{\"buttons\":[";
    bool first = true;
    for (const layout::ButtonSpec& button : layout::kButtons) {
        if (!button.operation) {
            continue;  // closing means nothing in a page
        }
        std::cout << (first ? "" : ",") << "{\"name\":";
        first = false;
        writeJsonString(std::cout, button.accessibleName);
        std::cout << ",\"designer\":";
        writeJsonString(std::cout, button.name);
        std::cout << '}';
    }
    std::cout << "],\"labels\":[";
    first = true;
    for (const layout::LabelSpec& label : layout::kLabels) {
        std::cout << (first ? "" : ",") << "{\"name\":";
        first = false;
        writeJsonString(std::cout, label.name);
        std::cout << ",\"field\":" << (label.field ? "true" : "false") << ",\"painted\":";
        writeJsonString(std::cout, label.painted);
        std::cout << ",\"placeholder\":";
        writeJsonString(std::cout, label.placeholder);
        std::cout << '}';
    }
    std::cout << "]}\n";
}

void writeScripts() {
    for (const gesture_scripts::Script& script : gesture_scripts::scripts()) {
        std::cout << "{\"name\":";
        writeJsonString(std::cout, script.name);
        std::cout << ",\"steps\":[";
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            std::cout << (i == 0 ? "" : ",");
            writeStep(script.steps[i]);
        }
        const gesture_scripts::Expect& expect = script.expect;
        std::cout << "],\"expect\":{\"captions\":{";
        for (std::size_t i = 0; i < expect.captions.size(); ++i) {
            std::cout << (i == 0 ? "" : ",");
            writeJsonString(std::cout, sheet::fieldName(expect.captions[i].first));
            std::cout << ':';
            writeJsonString(std::cout, expect.captions[i].second);
        }
        std::cout << "},\"balloon\":\"" << balloonKind(expect.balloon) << "\",\"line\":";
        writeJsonString(std::cout, expect.balloonLine);
        std::cout << ",\"enabled\":";
        writeMenu(expect.greyed);
        std::cout << ",\"closed\":" << (expect.closed ? "true" : "false") << "}}\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "scripts") {
        writeScripts();
    } else if (what == "controls") {
        writeControls();
    } else {
        std::cerr << "usage: tables scripts | tables controls\n";
        return 2;
    }
    return 0;
}
