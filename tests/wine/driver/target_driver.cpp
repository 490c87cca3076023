// Plays the Windows program's target planner as a player does, with real
// input (clicks and keys through the X server: x_keyboard.h), and checks it against a window model
// of its own fed the same keystrokes: Ctrl+T opens the planner; 110 typed into 攻击速度 and 1000
// into HP值 give the model's answer in the result area; a letter is refused where it is typed, the
// caret staying put; Enter applies the plan to the main window's captions, and Ctrl+Z there brings
// back the start; Esc closes the planner alone, and a second Esc, on the main window, ends the
// program with exit code 0.
//
//   target_driver PROGRAM KEY_PIPE      (run by the gestures script)
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "deadline.h"
#include "held_clipboard.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/target.h"
#include "planning/window_model.h"
#include "steps.h"
#include "utf8.h"
#include "win32/control_ids.h"
#include "x_keyboard.h"

namespace wine_driver {
namespace {

// WM_GETTEXT, as screen readers ask: GetWindowText on another process's
// window reads the text it was made with, not what was typed since.
std::string textOf(HWND window) {
    wchar_t text[1024] = {};
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return narrow(text);
}

std::size_t targetNamed(std::string_view label) {
    const auto found = planning::targetNamed(label);
    if (!found) {
        fail("no target is named " + std::string(label));
    }
    return *found;
}

// The program and its twin: a window model given every keystroke the
// program's planner is given.
class TargetRun {
public:
    TargetRun(PlannerWindow& window, const std::string& keyPipe)
        : window_(window), keyboard_(keyPipe) {
        twin_.start();
    }

    void start() {
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        expectCaptions("at start");
    }

    void open() {
        keyboard_.chord("ctrl+t");
        twin_.key({planning::Key::T, true, false}, std::nullopt, false, now_);
        waitFor([&] { return (planner_ = window_.targets()) != nullptr; }, kInputDeadlineMs,
                "Ctrl+T to show the target planner (class KatPlannerTargets)");
        waitFor([&] { return GetForegroundWindow() == planner_; }, kInputDeadlineMs,
                "the target planner to become the active window");
    }

    HWND entry(std::size_t target) const {
        return GetDlgItem(planner_, win32ids::kTargetEntryBase + static_cast<int>(target));
    }

    // Clicks into the entry and types the keys one by one; each one the
    // twin accepts must show, each one it refuses must not.
    void type(std::string_view label, std::string_view keys) {
        const std::size_t target = targetNamed(label);
        const HWND box = entry(target);
        keyboard_.clickInto(box, "the entry " + std::string(label));
        // The click put the caret at the end or in the middle: to the end.
        keyboard_.chord("End");
        for (const char key : keys) {
            const std::string typed = twin_.targets().entry(target) + key;
            twin_.setTargetEntry(target, typed, now_);
            keyboard_.chord(std::string(1, key));
            const std::string expected = twin_.targets().entry(target);
            waitFor([&] { return textOf(box) == expected; }, kInputDeadlineMs,
                    std::string(label) + " to show \"" + expected + "\" after the key " + key +
                        " (it shows \"" + textOf(box) + "\")");
        }
    }

    void backspace(std::string_view label) {
        const std::size_t target = targetNamed(label);
        std::string text = twin_.targets().entry(target);
        text.pop_back();
        twin_.setTargetEntry(target, text, now_);
        keyboard_.chord("BackSpace");
        waitFor([&] { return textOf(entry(target)) == text; }, kInputDeadlineMs,
                std::string(label) + " to show \"" + text + "\" after Backspace");
    }

    void expectResult() {
        const HWND result = GetDlgItem(planner_, win32ids::kTargetResult);
        const std::string expected = twin_.targets().text();
        waitFor([&] { return textOf(result) == expected; }, kInputDeadlineMs,
                "the result area to say \"" + expected + "\" (it says \"" + textOf(result) + "\")");
    }

    // Each entry is named for a screen reader as Windows names an EDIT: by
    // the STATIC just before it, whose text is the target's label.
    void expectEntryNames() const {
        for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
            const HWND label = GetWindow(entry(i), GW_HWNDPREV);
            wchar_t kind[16] = {};
            GetClassNameW(label, kind, 16);
            const std::string name = label != nullptr ? textOf(label) : "";
            if (lstrcmpiW(kind, L"Static") != 0 || name != planning::kTargets[i].label) {
                fail("entry " + std::to_string(i) + " follows \"" + name + "\", not a label \"" +
                     std::string(planning::kTargets[i].label) + "\"");
            }
        }
    }

    void enter() {
        keyboard_.chord("Return");
        twin_.targetsKey({planning::Key::Enter, false, false}, now_);
        expectCaptions("Enter applied the plan");
    }

    void undoOnTheSheet() {
        // A press on the portrait (no button) gives the main window the
        // keyboard.
        keyboard_.clickAt(centreOf(window_.portrait()));
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        keyboard_.chord("ctrl+z");
        twin_.key({planning::Key::Z, true, false}, std::nullopt, false, now_);
        expectCaptions("Ctrl+Z in the main window");
    }

    void escapeInPlanner(std::string_view label, PlannerProcess& process) {
        type(label, "");
        keyboard_.chord("Escape");
        waitFor([&] { return window_.targets() == nullptr; }, kInputDeadlineMs,
                "Esc to close the target planner");
        if (!process.running() || !IsWindowVisible(window_.handle())) {
            fail("Esc in the planner closed the main window too");
        }
    }

    void close(PlannerProcess& process) {
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to get the keyboard back");
        keyboard_.chord("Escape");
        const DWORD code = process.waitForExit(kInputDeadlineMs);
        if (code != 0) {
            fail("Esc ended the program with exit code " + std::to_string(code));
        }
    }

private:
    // Every value label against the twin's caption for its field.
    void expectCaptions(const std::string& when) {
        for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
            const auto& field = layout::kLabels[i].field;
            if (!field) {
                continue;
            }
            const std::string expected = twin_.caption(*field);
            waitFor([&] { return window_.caption(i) == expected; }, kCaptionDeadlineMs,
                    when + ": label " + std::to_string(i) + " to show \"" + expected +
                        "\" (it shows \"" + window_.caption(i) + "\")");
        }
    }

    PlannerWindow& window_;
    XKeyboard keyboard_;
    HeldClipboard clipboard_;
    planning::WindowModel twin_{clipboard_};
    planning::Time now_{100000};
    HWND planner_ = nullptr;
};

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc != 3) {
        std::fprintf(stderr, "usage: target_driver PROGRAM KEY_PIPE\n");
        return 2;
    }
    PlannerProcess process(argv[1]);
    killOnFailure(&process);
    PlannerWindow window(process.id(), process.threadId());
    TargetRun run(window, argv[2]);
    run.start();

    run.open();
    run.expectEntryNames();
    run.type("攻击速度", "110");
    run.type("HP值", "1000");
    run.expectResult();
    std::printf("ok: Ctrl+T, 攻击速度 110 and HP值 1000: the model's answer\n");

    // A letter, and a seventh digit, are refused where they are typed: the
    // caret stays at the end, so the next digit lands there.
    run.type("HP值", "a7");
    run.type("HP值", "1x5");
    run.backspace("HP值");
    run.backspace("HP值");
    run.expectResult();
    std::printf("ok: a letter and a seventh digit refused as typed\n");

    run.enter();
    run.undoOnTheSheet();
    std::printf("ok: Enter applies the plan, Ctrl+Z on the sheet takes it back\n");

    run.escapeInPlanner("攻击速度", process);
    run.close(process);
    std::printf("ok: Esc closes the planner alone; Esc on the sheet: exit code 0\n");
    return 0;
}
