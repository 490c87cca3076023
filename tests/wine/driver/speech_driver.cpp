// What the Windows program says to a screen reader, heard as one hears it:
// WinEvent hooks outside the program (win_event_log.h) record each live
// region change with its object's name, and each entry the focus reaches.
// The program is played with real input (the mouse through SendInput, the
// keys through the X server: x_keyboard.h) beside a window model of its own
// given the same gestures, whose sentence each step must be heard saying,
// once: every step takes the next live region change, so a sentence said
// twice, or one too many, fails the step after it. Each step waits on what
// it expects and fails naming it.
//
//   speech_driver PROGRAM KEY_PIPE      (run by the gestures script)
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "clipboard_text.h"
#include "controls.h"
#include "deadline.h"
#include "held_clipboard.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/build_code.h"
#include "planning/target.h"
#include "planning/window_model.h"
#include "steps.h"
#include "synthetic_mouse.h"
#include "utf8.h"
#include "win32/control_ids.h"
#include "win_event_log.h"
#include "x_keyboard.h"

namespace wine_driver {
namespace {

using planning::Key;
using sheet::Operation;

class SpeechRun {
public:
    SpeechRun(PlannerProcess& process, const std::string& keyPipe)
        : window_(process.id(), process.threadId()),
          heard_(process.id(), {EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_FOCUS,
                                EVENT_OBJECT_DESCRIPTIONCHANGE}),
          keyboard_(keyPipe) {
        twin_.start();
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        park();
    }

    // A click on a button with Ctrl held or not, the pointer then taken off
    // the buttons.
    void click(Operation op, bool ctrl) {
        const std::size_t index = buttonOf(op);
        const std::string name(layout::kButtons[index].accessibleName);
        const HWND button = window_.button(index);
        heard_.skip(EVENT_OBJECT_DESCRIPTIONCHANGE);
        twin_.takeChanges();
        mouse_.moveTo(pressPoint(button));
        {
            const HeldKey held(keyboard_, ctrl ? "ctrl" : "", VK_CONTROL);
            pressAndRelease(window_, mouse_, button, name);
        }
        twin_.press(index, {false, ctrl}, now_);
        twin_.click(index, {false, ctrl}, now_);
        std::string what = ctrl ? "Ctrl+click on " : "click on ";
        what += name;
        expectSaid(what);
        // The click focused the button: where its row changed, the reader
        // is told so.
        if (twin_.takeChanges().descriptions.test(index)) {
            const auto changed = heard_.next(EVENT_OBJECT_DESCRIPTIONCHANGE, kInputDeadlineMs,
                                             what + ": a description change on the button");
            if (changed.window != button) {
                fail(what + ": the description changed on another window than the button");
            }
            std::printf("ok: %s: its description changed\n", what.c_str());
        }
        park();
    }

    // A key command on the main window, as the twin takes it.
    void command(const std::string& keys, planning::KeyChord chord, const std::string& what) {
        keyboard_.chord(keys);
        twin_.key(chord, std::nullopt, false, now_);
        expectSaid(what);
    }

    void paste(const std::string& text, const std::string& what) {
        clipboard_.write(text);
        twinClipboard_.writeText(text);
        command("ctrl+v", {Key::V, true, false}, "Ctrl+V of " + what);
    }

    // Ctrl+T, then keys typed into an entry: the answer once typing rests.
    void typeTarget(std::string_view label, const std::string& digits) {
        const std::size_t target = *planning::targetNamed(label);
        keyboard_.chord("ctrl+t");
        twin_.key({Key::T, true, false}, std::nullopt, false, now_);
        waitFor([&] { return (planner_ = window_.targets()) != nullptr; }, kInputDeadlineMs,
                "Ctrl+T to show the target planner");
        // The keys go where the X pointer is: into the entry.
        keyboard_.clickInto(entry(target), "the entry " + std::string(label));
        std::string keys;
        for (const char digit : digits) {
            if (!keys.empty()) {
                keys += ' ';
            }
            keys += digit;
        }
        // One command, so that typing does not rest between the digits.
        keyboard_.chord(keys);
        twin_.setTargetEntry(target, digits, now_);
        now_ += planning::WindowModel::kAnswerSettle;
        twin_.tick(now_);
        expectSaid("typing " + digits + " into " + std::string(label) + " (the settled answer)");
    }

    // Tab in the planner: the next entry, named by its label.
    void tabTo(std::string_view label) {
        const HWND box = entry(*planning::targetNamed(label));
        heard_.skip(EVENT_OBJECT_FOCUS);
        keyboard_.chord("Tab");
        const std::string what = "Tab to the entry " + std::string(label);
        for (;;) {
            const auto focused = heard_.next(EVENT_OBJECT_FOCUS, kInputDeadlineMs, what);
            if (focused.window == box) {
                if (focused.name != label) {
                    fail(what + ": the focus event names it \"" + focused.name + "\"");
                }
                std::printf("ok: %s: named\n", what.c_str());
                return;
            }
        }
    }

    void applyPlan() {
        keyboard_.chord("Return");
        twin_.targetsKey({Key::Enter, false, false}, now_);
        expectSaid("Enter in the planner (应用)");
    }

    // Back on the sheet (a press on the portrait, no button), Ctrl+Z.
    void undoOnTheSheet(const std::string& what) {
        keyboard_.clickAt(centreOf(window_.portrait()));
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        command("ctrl+z", {Key::Z, true, false}, what);
    }

private:
    // The next live region change says the twin's last sentence, by the
    // program's live region.
    void expectSaid(const std::string& what) {
        const std::string& expected = twin_.announcement().text;
        if (expected.empty()) {
            fail(what + ": the scenario means it to say something, and the twin says nothing");
        }
        const auto said = heard_.next(EVENT_OBJECT_LIVEREGIONCHANGED, kInputDeadlineMs,
                                      what + " to say \"" + expected + "\"");
        if (said.name != expected) {
            fail(what + ": heard \"" + said.name + "\" where \"" + expected + "\" was to be said");
        }
        if (GetDlgCtrlID(said.window) != win32ids::kLiveRegion) {
            fail(what + ": said by a window other than the live region");
        }
        std::printf("ok: %s: \"%s\"\n", what.c_str(), expected.c_str());
    }

    // The pointer to the web address (no button, no row), and no balloon.
    void park() {
        mouse_.moveTo(centreOf(window_.label(webAddressLabel())));
        waitFor([&] { return window_.tip() == nullptr; }, kInputDeadlineMs,
                "the balloon to go when the pointer left the buttons");
    }

    HWND entry(std::size_t target) const {
        return GetDlgItem(planner_, win32ids::kTargetEntryBase + static_cast<int>(target));
    }

    PlannerWindow window_;
    WinEventLog heard_;
    SyntheticMouse mouse_;
    XKeyboard keyboard_;
    ClipboardText clipboard_;
    HeldClipboard twinClipboard_;
    planning::WindowModel twin_{twinClipboard_};
    planning::Time now_{100000};
    HWND planner_ = nullptr;
};

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc != 3) {
        std::fprintf(stderr, "usage: speech_driver PROGRAM KEY_PIPE\n");
        return 2;
    }
    PlannerProcess process(argv[1]);
    killOnFailure(&process);
    SpeechRun run(process, argv[2]);

    // No points to spend yet: refused, in the preview's words.
    run.click(Operation::RaiseStrength, false);
    run.click(Operation::RaiseLevel, false);
    // A hundred levels, then every point: one sentence each.
    run.click(Operation::RaiseLevel, true);
    run.click(Operation::RaiseWisdom, true);

    run.command("ctrl+c", {Key::C, true, false}, "Ctrl+C");
    planning::Build mage;
    mage.shown = sheet::CharacterClass::魔法师;
    mage.numbers = sheet::CharacterClass::魔法师;
    mage.level = 40;
    mage.points = {3, 0, 5, 60, 20, 2, 1};
    run.paste("see my mage: " + planning::encode(mage), "a mage's code in a line of chat");
    run.paste("no code here", "a text with no code");
    run.command("ctrl+b", {Key::B, true, false}, "Ctrl+B");
    run.command("ctrl+d", {Key::D, true, false}, "Ctrl+D");
    run.command("ctrl+z", {Key::Z, true, false}, "Ctrl+Z (the paste)");

    // More than the sheet has: the answer names the levels it takes.
    run.typeTarget("HP值", "3000");
    run.tabTo("MP值");
    run.applyPlan();
    // Heard next, and nothing between: 应用 was said once.
    run.undoOnTheSheet("Ctrl+Z on the sheet (the plan)");
    return 0;
}
