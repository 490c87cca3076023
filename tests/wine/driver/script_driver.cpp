// Plays every row of the shared gesture scripts (tests/gestures) through
// the Windows program with real input, as the window model's own test and
// the Qt window's play them: the pointer and the wheel through SendInput,
// the keys through the X server (x_keyboard.h), the clipboard set from
// here. Each row runs in a program of its own, started afresh, and must
// leave the labels, the balloon and the window as the row says. The
// scripts' greyed menu entries are not checked here: nothing on this side
// reads an open owner-drawn menu of another process.
//
//   script_driver PROGRAM KEY_PIPE      (run by the gestures script)
//
// The model's runner takes no time between steps; here time runs, so the
// checks are made as soon as the captions are final: a preview that the
// pointer resting on a clicked button would bring half a second later is
// not yet there.
#include <windows.h>

#include <cstdio>
#include <string>
#include <variant>

#include "clipboard_text.h"
#include "controls.h"
#include "deadline.h"
#include "gestures/gesture_scripts.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/repeat_schedule.h"
#include "planning/window_model.h"
#include "steps.h"
#include "synthetic_mouse.h"
#include "x_keyboard.h"

namespace wine_driver {
namespace {

using gesture_scripts::Held;
using planning::Balloon;

// A chord as xdotool names it.
std::string xdotoolName(const planning::KeyChord& chord) {
    std::string key;
    switch (chord.key) {
        case planning::Key::Z: key = "z"; break;
        case planning::Key::Y: key = "y"; break;
        case planning::Key::C: key = "c"; break;
        case planning::Key::V: key = "v"; break;
        case planning::Key::B: key = "b"; break;
        case planning::Key::D: key = "d"; break;
        case planning::Key::T: key = "t"; break;
        case planning::Key::Enter: key = "Return"; break;
        case planning::Key::Escape: key = "Escape"; break;
        case planning::Key::Plus: key = "KP_Add"; break;
        case planning::Key::Equal: key = "equal"; break;
        case planning::Key::Minus: key = "minus"; break;
        case planning::Key::Other: fail("a script presses a key the window has no use for");
    }
    return std::string(chord.ctrl ? "ctrl+" : "") + (chord.shift ? "shift+" : "") + key;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

const char* kindName(Balloon::Kind kind) {
    switch (kind) {
        case Balloon::Kind::None: return "no balloon";
        case Balloon::Kind::Preview: return "a preview";
        case Balloon::Kind::Message: return "a message";
    }
    return "";
}

// One row played on a program of its own.
class RowRun {
public:
    RowRun(const std::string& program, XKeyboard& keyboard, ClipboardText& clipboard,
           const gesture_scripts::Script& script)
        : process_(program),
          window_(process_.id(), process_.threadId()),
          keyboard_(keyboard),
          clipboard_(clipboard),
          script_(script) {
        killOnFailure(&process_);
    }

    ~RowRun() {
        setHeld({});
        killOnFailure(nullptr);
    }

    RowRun(const RowRun&) = delete;
    RowRun& operator=(const RowRun&) = delete;

    void play() {
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                when("the main window to become the active window"));
        park();
        for (const auto& step : script_.steps) {
            std::visit([this](const auto& s) { take(s); }, step);
        }
        check();
    }

private:
    std::string when(const std::string& what) const {
        return "\"" + std::string(script_.name) + "\": " + what;
    }

    void park() {
        mouse_.moveTo(centreOf(window_.label(webAddressLabel())));
        restingSince_ = 0;
    }

    // Shift and Ctrl held as `held` says, each waited for.
    void setHeld(Held held) {
        if (held.shift != held_.shift) {
            held.shift ? keyboard_.press("shift", VK_SHIFT) : keyboard_.release("shift", VK_SHIFT);
        }
        if (held.ctrl != held_.ctrl) {
            held.ctrl ? keyboard_.press("ctrl", VK_CONTROL) : keyboard_.release("ctrl", VK_CONTROL);
        }
        held_ = held;
    }

    void take(const gesture_scripts::Hover& s) {
        if (s.button.empty()) {
            park();
        } else {
            mouse_.moveTo(centreOf(window_.button(buttonNamed(s.button))));
            restingSince_ = 0;  // the row's own Wait steps time this rest
        }
    }

    void take(const gesture_scripts::Keys& s) { setHeld(s.held); }

    void take(const gesture_scripts::Click& s) {
        // The keys are held for this click only.
        const Held before = held_;
        HWND button = window_.button(buttonNamed(s.button));
        mouse_.moveTo(pressPoint(button));
        setHeld(s.held);
        lastClick_ = GetTickCount64();
        pressAndRelease(window_, mouse_, button, std::string(s.button));
        restingSince_ = GetTickCount64();
        setHeld(before);
    }

    void take(const gesture_scripts::Hold& s) {
        HWND button = window_.button(buttonNamed(s.button));
        mouse_.moveTo(pressPoint(button));
        mouse_.press();
        waitFor([&] { return window_.capture() == button; }, kInputDeadlineMs,
                when("\"" + std::string(s.button) + "\" to take the press"));
        // Let go half an interval after `ms`, between the repeat due then
        // and the next: real timers and input are a few milliseconds late.
        Sleep(static_cast<DWORD>(s.ms + planning::repeat_schedule::kInterval.count() / 2));
        lastClick_ = GetTickCount64();
        mouse_.release();
        waitFor([&] { return window_.capture() != button; }, kInputDeadlineMs,
                when("\"" + std::string(s.button) + "\" to take the release"));
        restingSince_ = GetTickCount64();
    }

    void take(const gesture_scripts::Wheel& s) {
        mouse_.moveTo(centreOf(window_.label(labelOf(s.over))));
        restingSince_ = 0;
        const Held before = held_;
        setHeld(s.held);
        mouse_.wheel(s.delta);
        setHeld(before);
    }

    // The chord's modifiers go down, and come up again, each seen by the
    // system before the next key: a chord sent in one burst can reach the
    // window after its Shift has come up in the system's view but before
    // it has in the window's, and then Ctrl+Z after Ctrl+Shift+B reads as
    // Ctrl+Shift+Z.
    void take(const gesture_scripts::Press& s) {
        const HeldKey ctrl(keyboard_, s.chord.ctrl ? "ctrl" : "", VK_CONTROL);
        const HeldKey shift(keyboard_, s.chord.shift ? "shift" : "", VK_SHIFT);
        keyboard_.chord(xdotoolName({s.chord.key, false, false}));
    }

    void take(const gesture_scripts::Clipboard& s) {
        if (s.text.empty()) {
            clipboard_.clear();
        } else {
            clipboard_.write(std::string(s.text));
        }
    }

    void take(const gesture_scripts::Wait& s) { Sleep(static_cast<DWORD>(s.ms)); }

    void check() {
        const gesture_scripts::Expect& expect = script_.expect;
        if (expect.closed) {
            const DWORD code = process_.waitForExit(kInputDeadlineMs);
            if (code != 0) {
                fail(when("the program ended with exit code " + std::to_string(code)));
            }
            return;
        }
        for (const auto& [field, caption] : expect.captions) {
            const std::size_t label = labelOf(field);
            std::string shown;
            waitFor(
                [&] {
                    shown = window_.caption(label);
                    return shown == caption;
                },
                kCaptionDeadlineMs,
                when(std::string(layout::kLabels[label].name) + " to show \"" +
                     std::string(caption) + "\""));
        }
        if (lastClick_ != 0 &&
            std::holds_alternative<gesture_scripts::Click>(script_.steps.back())) {
            std::printf("  the last click to the final captions: %llu ms\n",
                        static_cast<unsigned long long>(GetTickCount64() - lastClick_));
        }
        checkBalloon(expect);
        if (!process_.running()) {
            fail(when("the program ended"));
        }
    }

    void checkBalloon(const gesture_scripts::Expect& expect) {
        if (expect.balloon == Balloon::Kind::None) {
            waitFor([&] { return window_.tip() == nullptr || previewDue(); }, kInputDeadlineMs,
                    when("the balloon to go"));
            if (window_.tip() != nullptr) {
                std::printf(
                    "  the pointer rested on a button %llu ms: its preview shows, as it "
                    "would after as long a rest\n",
                    static_cast<unsigned long long>(GetTickCount64() - restingSince_));
            }
            return;
        }
        std::string seen = "no balloon";
        HWND tip = nullptr;
        waitFor(
            [&] {
                tip = window_.tip();
                if (tip == nullptr) {
                    return false;
                }
                const std::string text = window_.tipText(tip);
                seen = "\"" + text + "\"";
                return IsWindowVisible(tip) != FALSE && firstLine(text) == expect.balloonLine;
            },
            kInputDeadlineMs,
            when(std::string(kindName(expect.balloon)) + " saying \"" +
                 std::string(expect.balloonLine) + "\" (last seen: " + seen + ")"));
        if (expect.balloon == Balloon::Kind::Preview) {
            expectClear(tip);
        }
    }

    // Whether the pointer, left on the button it clicked, has rested there
    // as long as a preview waits: the rows are written for a runner in
    // which no time passes between steps, and on a loaded machine the steps
    // after a click (keys, the clipboard) can take longer than that.
    bool previewDue() const {
        return restingSince_ != 0 &&
               GetTickCount64() - restingSince_ >=
                   static_cast<ULONGLONG>(planning::WindowModel::kPreviewDelay.count());
    }

    // A preview tells of the button the pointer rests on: it leaves every
    // other one and the portrait in sight.
    void expectClear(HWND tip) const {
        RECT at{};
        GetWindowRect(tip, &at);
        POINT pointer{};
        GetCursorPos(&pointer);
        RECT covered{};
        for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
            const RECT other = window_.buttonRect(i);
            if (PtInRect(&other, pointer) == FALSE && IntersectRect(&covered, &at, &other)) {
                fail(when("the preview covers \"" +
                          std::string(layout::kButtons[i].accessibleName) + "\""));
            }
        }
        RECT portrait{};
        GetWindowRect(window_.portrait(), &portrait);
        if (IntersectRect(&covered, &at, &portrait)) {
            fail(when("the preview covers the portrait"));
        }
    }

    PlannerProcess process_;
    PlannerWindow window_;
    SyntheticMouse mouse_;
    XKeyboard& keyboard_;
    ClipboardText& clipboard_;
    const gesture_scripts::Script& script_;
    Held held_;
    ULONGLONG lastClick_ = 0;
    // When the pointer was left resting on the button it clicked, or 0.
    ULONGLONG restingSince_ = 0;
};

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc != 3) {
        std::fprintf(stderr, "usage: script_driver PROGRAM KEY_PIPE\n");
        return 2;
    }
    XKeyboard keyboard(argv[2]);
    ClipboardText clipboard;
    const auto scripts = gesture_scripts::scripts();
    for (const auto& script : scripts) {
        std::printf("%s\n", std::string(script.name).c_str());
        std::fflush(stdout);
        RowRun row(argv[1], keyboard, clipboard, script);
        row.play();
    }
    std::printf("ok: %zu scripts\n", scripts.size());
    return 0;
}
