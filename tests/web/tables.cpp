// Prints the tables the page shares with the desktop programs as JSON, so
// that the browser tests check it against them rather than copies:
//
//   tables scripts    the shared gesture scripts (tests/gestures), one a
//                     line: the very rows the window model, the Qt window
//                     and the Windows program play
//   tables controls   the main window's buttons (in Tab order), labels and
//                     the target planner's entries
//   tables speech STEP...
//                     the window model played the steps named, each to its
//                     end (its timers run out): a click by the button's
//                     accessible name, with "Shift+" or "Ctrl+" held
//                     ("Ctrl+等级 +"); "key:Ctrl+b", a key chord by the
//                     DOM's names; "paste:TEXT", a paste of TEXT;
//                     "target:N:TEXT", the planner's entry N holding TEXT;
//                     "targets:Enter", a key in the planner. Prints a line
//                     a step: what the model said (each sentence and whether
//                     it is assertive) and every button's description.
//
// Names, not enum values: buttons by accessible name, fields by label name,
// keys by the DOM's `key`, the menu's undo and redo entries by their text.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "gestures/gesture_scripts.h"
#include "json_out.h"
#include "planning/context_menu.h"
#include "planning/fake_clipboard.h"
#include "planning/target.h"
#include "planning/window_model.h"

namespace {

using web_test::writeJsonString;

// Gives the DOM name of a key as a view of a literal, so the result never dangles. Letters stay
// lower case even when Shift is held, because the modifiers are written apart. chordNamed searches
// these names backwards, so two keys must not share one.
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

// None shares the fallthrough return, so the result is one of three plain words. writeScripts
// relies on that when it prints the kind between quotes without escaping.
std::string_view balloonKind(planning::Balloon::Kind kind) {
    switch (kind) {
        case planning::Balloon::Kind::Preview: return "preview";
        case planning::Balloon::Kind::Message: return "message";
        case planning::Balloon::Kind::None: break;
    }
    return "none";
}

// Starts with a comma, so it may only follow a member already written in an open object.
void writeHeld(const gesture_scripts::Held& held) {
    std::cout << ",\"shift\":" << (held.shift ? "true" : "false")
              << ",\"ctrl\":" << (held.ctrl ? "true" : "false");
}

// Writes one step as an object, with the branch picked at compile time from the variant's
// alternative. Each branch opens the object and leaves it open, and the brace after the chain
// closes it for all of them. A new step type needs a branch of its own, since the chain has no
// final else to catch it.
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
                // The braces fill shift first and ctrl second, the reverse of the KeyChord built
                // in chordNamed. Swapping them would still compile, as both are flags.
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
    // An unchecked row gives null, so a reader can tell "nothing expected" from "both entries
    // enabled".
    if (greyed == gesture_scripts::Greyed::Unchecked) {
        std::cout << "null";
        return;
    }
    // The menu is built only for the text of its entries. Which of them are greyed comes from the
    // script row, through greyedCommands.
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
        // The result of find is used without a test, so the menu built above must hold both Undo
        // and Redo.
        writeJsonString(std::cout, menu.find(command)->text);
        // The value says enabled, the opposite of greyed: with only Redo greyed, 撤销 gets true and
        // 重做 gets false.
        std::cout << ':' << (isGreyed ? "false" : "true");
    }
    std::cout << '}';
}

// Writes one object on a single line, with the buttons in the order of kButtons. The `first` flag
// is set again before each array, or the later ones would open with a stray comma.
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
    std::cout << "],\"targets\":[";
    first = true;
    for (const planning::TargetSpec& target : planning::kTargets) {
        std::cout << (first ? "" : ",");
        first = false;
        writeJsonString(std::cout, target.label);
    }
    std::cout << "]}\n";
}

// ---- What the window model says, step by step.

// A name with the keys held before it taken off: "Ctrl+Shift+z".
struct Held {
    planning::Modifiers keys;
    std::string_view rest;
};

// Tries each prefix once, Ctrl before Shift, so "Ctrl+Shift+z" gives both keys and "z", while
// "Shift+Ctrl+z" loses only its Shift and leaves "Ctrl+z", which names no key. A plus sign in the
// name itself survives: "Ctrl+等级 +" leaves "等级 +". The rest is a view into the caller's text,
// which has to outlive the result.
Held heldIn(std::string_view name) {
    Held held;
    for (const auto& [prefix, on] : {std::pair{"Ctrl+", &planning::Modifiers::ctrl},
                                     std::pair{"Shift+", &planning::Modifiers::shift}}) {
        if (name.starts_with(prefix)) {
            held.keys.*on = true;
            name.remove_prefix(std::string_view(prefix).size());
        }
    }
    held.rest = name;
    return held;
}

// Turns a name such as "Ctrl+b" into a chord by taking off the modifiers and comparing what is
// left with domKey's names, case included: "Ctrl+B" finds nothing.
std::optional<planning::KeyChord> chordNamed(std::string_view name) {
    const Held held = heldIn(name);
    // Counts through the enumerators by value and stops at Enter, so a key numbered above Enter
    // cannot be named in a step.
    for (int k = 0; k <= static_cast<int>(planning::Key::Enter); ++k) {
        if (domKey(static_cast<planning::Key>(k)) == held.rest) {
            return planning::KeyChord{static_cast<planning::Key>(k), held.keys.ctrl,
                                      held.keys.shift};
        }
    }
    return std::nullopt;
}

// Needs the whole accessible name, spaces and sign included. The index found is the position in
// kButtons, which is also how the window model numbers its buttons.
std::optional<planning::ButtonIndex> buttonNamed(std::string_view name) {
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        if (layout::kButtons[i].accessibleName == name) {
            return static_cast<planning::ButtonIndex>(i);
        }
    }
    return std::nullopt;
}

// Drives one window model on a simulated clock, so no real time is spent waiting. play acts at the
// current moment without moving the clock; writeOutcome then advances it until no timer is left.
// Call them in turn, since the next step starts from the state and time the last one reached.
class Speaker {
public:
    // Starting here lets the first writeOutcome report what the model says on its own, before any
    // step is played.
    Speaker() { model_.start(); }

    // Plays one step named as the usage says; false for a name it does not know.
    bool play(std::string_view step) {
        if (step.starts_with("key:")) {
            const auto chord = chordNamed(step.substr(4));
            // The comma drops whatever the model returns, so a known chord counts as played even
            // if it had no effect. An unknown one stops at the && before the optional is
            // dereferenced.
            return chord && (model_.key(*chord, std::nullopt, false, now_), true);
        }
        if (step.starts_with("paste:")) {
            // The clipboard must hold the text before Paste runs, as the model reads it from
            // there.
            clipboard_.held = std::string(step.substr(6));
            model_.run(planning::Command::Paste, now_);
            return true;
        }
        if (step.starts_with("target:")) {
            const std::string_view rest = step.substr(7);
            const std::size_t colon = rest.find(':');
            // For "target:0:15" the rest is "0:15", the colon is at 1, the entry is 0 and its text
            // "15". Later colons belong to the text. Without a colon the -1 makes the step fail
            // before substr is reached, and a false result from setTargetEntry fails it too.
            const int target = colon == std::string_view::npos
                                   ? -1
                                   : std::atoi(std::string(rest.substr(0, colon)).c_str());
            return target >= 0 && model_.setTargetEntry(static_cast<std::size_t>(target),
                                                        rest.substr(colon + 1), now_);
        }
        // Does not clash with the prefix tested before it: "target:" has a colon where this one
        // has its "s".
        if (step.starts_with("targets:")) {
            const auto chord = chordNamed(step.substr(8));
            return chord && (model_.targetsKey(*chord, now_), true);
        }
        const Held held = heldIn(step);
        const auto button = buttonNamed(held.rest);
        if (!button) {
            return false;
        }
        // The same order of calls as a real pointer makes, all at one moment. No tick comes
        // between press and release, so the button is never held for any time.
        model_.hover(*button, {}, now_);
        model_.press(*button, held.keys, now_);
        model_.release(*button, now_);
        model_.click(*button, held.keys, now_);
        return true;
    }

    // Lets every timer the step set run out, and writes what was said.
    void writeOutcome(std::string_view step) {
        std::cout << "{\"step\":";
        writeJsonString(std::cout, step);
        std::cout << ",\"said\":[";
        bool first = true;
        // Writes the pending announcement, if the changes taken include one. It runs once for the
        // step itself and again after every tick, because the model is asked for a single current
        // announcement and a later one could replace it unread.
        const auto take = [&] {
            if (!model_.takeChanges().announcement) {
                return;
            }
            const planning::Announcement& said = model_.announcement();
            std::cout << (first ? "" : ",") << "{\"text\":";
            first = false;
            writeJsonString(std::cout, said.text);
            std::cout << ",\"assertive\":"
                      << (said.urgency == planning::Announcement::Urgency::Assertive ? "true"
                                                                                     : "false")
                      << '}';
        };
        take();
        while (const auto due = model_.nextTick()) {
            // Jumps straight to the due time but never backwards: at 100000, a timer due at 100500
            // moves the clock there, while one due at 99000 runs at 100000.
            now_ = std::max(now_, *due);
            model_.tick(now_);
            take();
        }
        std::cout << "],\"descriptions\":{";
        first = true;
        // Read after the timers have run out, so the descriptions belong to the settled state.
        // Buttons without an operation are left out, as in writeControls.
        for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
            if (!layout::kButtons[i].operation) {
                continue;
            }
            std::cout << (first ? "" : ",");
            first = false;
            writeJsonString(std::cout, layout::kButtons[i].accessibleName);
            std::cout << ':';
            writeJsonString(std::cout,
                            model_.buttonDescription(static_cast<planning::ButtonIndex>(i)));
        }
        std::cout << "}}\n";
    }

private:
    // Declared before the model, which is constructed with it and so needs it to exist first and
    // be destroyed last.
    planning_test::FakeClipboard clipboard_;
    planning::WindowModel model_{clipboard_};
    planning::Time now_{100000};
};

// Writes each script as a complete object on its own line, so the output is read line by line and
// not as one JSON array.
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
    const std::string_view what = argc >= 2 ? argv[1] : "";
    if (what == "speech") {
        // One Speaker serves all the steps, so each builds on those before it. Lines already
        // printed stay when a later name is unknown and the exit code is 2.
        Speaker speaker;
        speaker.writeOutcome("start");
        for (int i = 2; i < argc; ++i) {
            if (!speaker.play(argv[i])) {
                std::cerr << "tables speech: no step named " << argv[i] << '\n';
                return 2;
            }
            speaker.writeOutcome(argv[i]);
        }
    } else if (argc == 2 && what == "scripts") {
        writeScripts();
    } else if (argc == 2 && what == "controls") {
        writeControls();
    } else {
        std::cerr << "usage: tables scripts | tables controls | tables speech STEP...\n";
        return 2;
    }
    return 0;
}
