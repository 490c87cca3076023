// Plays the Windows program's gestures as a player makes them, with real
// input (the mouse and the wheel through SendInput, the keys through the X
// server: x_keyboard.h) and the real clipboard, and
// checks every caption against a planning session of its own over a plain
// table, fed the same gestures: Shift and Ctrl clicks, undo and redo (a class
// step among them), holding a button, the wheel over a row, the preview
// balloon, copying the build and pasting codes good and bad. It ends with
// Esc, which takes a message away first; a second Esc must end the program
// with exit code 0.
//
//   gesture_driver PROGRAM KEY_PIPE      (run by the gestures script)
//
// Each step waits for what it expects (a caption, the balloon's text, the
// capture of a button) and fails naming the step. After a click the pointer
// rests on the button, so the preview of its next click follows; the driver
// waits for it, checks its text, and then moves the pointer off to the web
// address and waits for the balloon to go, so that no preview comes up later
// in the middle of a key command's message. A preview follows Shift and Ctrl
// as they go down and up while the pointer rests.
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "clipboard_text.h"
#include "controls.h"
#include "deadline.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/batch.h"
#include "planning/build_code.h"
#include "planning/layout.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/session.h"
#include "planning/summary.h"
#include "sheet/table_host.h"
#include "steps.h"
#include "synthetic_mouse.h"
#include "x_keyboard.h"

namespace wine_driver {
namespace {

using planning::Modifier;
using sheet::Field;
using sheet::Operation;

std::string nameOf(Operation op) {
    return std::string(layout::kButtons[buttonOf(op)].accessibleName);
}

std::string gestureName(Operation op, Modifier modifier) {
    const char* held = modifier == Modifier::Shift  ? "Shift+"
                       : modifier == Modifier::Ctrl ? "Ctrl+"
                                                    : "";
    return held + std::string("click on \"") + nameOf(op) + "\"";
}

int numberIn(const std::string& caption, const std::string& what) {
    char* end = nullptr;
    const long n = std::strtol(caption.c_str(), &end, 10);
    if (caption.empty() || *end != '\0') {
        fail(what + " shows \"" + caption + "\", not a number");
    }
    return static_cast<int>(n);
}

// Windows' text has CR LF line ends.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// The program under test and its twin: a session over a plain table that
// is given every gesture the program is given.
class GestureRun {
public:
    GestureRun(PlannerWindow& window, const std::string& keyPipe)
        : window_(window), keyboard_(keyPipe), session_(host_) {
        session_.start();
    }

    void start() {
        expectCaptions(window_, host_, "at start");
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        park("at start");
    }

    // A click with Shift or Ctrl (or nothing) held; `accepted` is the number
    // of rule clicks the scenario means it to make, checked on the twin.
    void click(Operation op, Modifier modifier, int accepted) {
        const std::string when = gestureName(op, modifier);
        const int made = session_.click(op, modifier);
        if (made != accepted) {
            fail(when + ": the rules accept " + std::to_string(made) +
                 " clicks where the scenario means " + std::to_string(accepted));
        }
        HWND button = window_.button(buttonOf(op));
        mouse_.moveTo(pressPoint(button));
        {
            const HeldKey held = hold(modifier);
            pressAndRelease(window_, mouse_, button, nameOf(op));
            expectCaptions(window_, host_, "after the " + when);
        }
        previewFollows(op, when);
    }

    // A key command with the pointer off the buttons; `twin` gives the
    // twin the same command.
    void command(const std::string& keys, const std::string& name,
                 const std::function<bool()>& twin) {
        if (!twin()) {
            fail(name + ": the scenario means it to change the sheet, which the twin does not");
        }
        keyboard_.chord(keys);
        expectCaptions(window_, host_, "after " + name);
    }

    void undo(const std::string& what) {
        command("ctrl+z", "Ctrl+Z (taking back " + what + ")", [&] { return session_.undo(); });
    }

    void redo(const std::string& keys, const std::string& name, const std::string& what) {
        command(keys, name + " (redoing " + what + ")", [&] { return session_.redo(); });
    }

    // Holds the button down until its value has moved by `atLeast`, then
    // lets go; the repeats and the click the hold ends with are one step,
    // and the value shown must be what that many clicks give.
    void holdUntilMoved(Operation op, Field field, int atLeast) {
        const std::string when = "holding \"" + nameOf(op) + "\"";
        const std::size_t label = labelOf(field);
        const std::string shownName(layout::kLabels[label].name);
        const int before = numberIn(window_.caption(label), shownName);
        HWND button = window_.button(buttonOf(op));
        mouse_.moveTo(pressPoint(button));
        mouse_.press();
        waitFor([&] { return window_.capture() == button; }, kInputDeadlineMs,
                when + ": the press");
        waitFor([&] { return numberIn(window_.caption(label), shownName) >= before + atLeast; },
                kInputDeadlineMs,
                when + ": " + shownName + " to move by " + std::to_string(atLeast) + " from " +
                    std::to_string(before));
        mouse_.release();
        waitFor([&] { return window_.capture() != button; }, kInputDeadlineMs,
                when + ": the release");
        // Read after the release's click (the label answers after it), which
        // joins the repeats' step: the undo that follows shows that.
        const int moved = numberIn(window_.caption(label), shownName) - before;
        int made = 0;
        session_.record([&] { made = planning::runClicks(session_.planner(), host_, op, moved); });
        if (made != moved) {
            fail(when + ": moved " + shownName + " by " + std::to_string(moved) +
                 ", past what the rules accept (" + std::to_string(made) + ")");
        }
        expectCaptions(
            window_, host_,
            "after " + when + " (" + std::to_string(moved) + " clicks by " + shownName + ")");
        std::printf("%s: %d clicks\n", when.c_str(), moved);
        previewFollows(op, when);
    }

    // Holds the button until the rules refuse a repeat: every click they
    // accept, in one step, and no more.
    void holdToTheEnd(Operation op) {
        const std::string when = "holding \"" + nameOf(op) + "\" to the end";
        const int expected =
            planning::preview(session_.planner(), host_, op, planning::kCtrlClicks).accepted;
        if (expected < 2) {
            fail(when + ": the scenario means more than one click to be left");
        }
        session_.record([&] { planning::runClicks(session_.planner(), host_, op, expected); });
        HWND button = window_.button(buttonOf(op));
        mouse_.moveTo(pressPoint(button));
        mouse_.press();
        waitFor([&] { return window_.capture() == button; }, kInputDeadlineMs,
                when + ": the press");
        expectCaptions(window_, host_,
                       "while " + when + " (" + std::to_string(expected) + " clicks)");
        mouse_.release();
        waitFor([&] { return window_.capture() != button; }, kInputDeadlineMs,
                when + ": the release");
        expectCaptions(window_, host_, "after " + when + " and letting go");
        previewFollows(op, when);
    }

    // A notch (or part of one) over a window of the main window; `op` is the
    // click it should make, none over anything but a row.
    void wheel(HWND over, const std::string& where, int delta, Modifier modifier,
               std::optional<Operation> op, int accepted) {
        const std::string when = std::string(modifier == Modifier::Shift  ? "Shift+"
                                             : modifier == Modifier::Ctrl ? "Ctrl+"
                                                                          : "") +
                                 "wheel " + std::to_string(delta) + " over " + where;
        const int made = op ? session_.click(*op, modifier) : 0;
        if (made != accepted) {
            fail(when + ": the rules accept " + std::to_string(made) +
                 " clicks where the scenario means " + std::to_string(accepted));
        }
        mouse_.moveTo(centreOf(over));
        {
            const HeldKey held = hold(modifier);
            mouse_.wheel(delta);
            expectCaptions(window_, host_, "after a " + when);
        }
        // Over a button, the preview of its click follows the notch.
        for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
            if (window_.button(i) == over) {
                previewFollows(*layout::kButtons[i].operation, when);
                return;
            }
        }
        park("after a " + when);
    }

    // The pointer comes to rest on a button: the balloon shows what its
    // click would do, beside it and clear of every other button; holding
    // Shift, then Ctrl, it tells of that batch, and of one click again
    // once they are let go.
    void hover(Operation op) {
        const std::string when = "resting on \"" + nameOf(op) + "\"";
        HWND button = window_.button(buttonOf(op));
        mouse_.moveTo(centreOf(button));
        HWND tip = expectTip(previewOf(op, Modifier::None), when);
        expectClear(tip, buttonOf(op), when);
        for (const Modifier modifier : {Modifier::Shift, Modifier::Ctrl}) {
            const std::string with =
                when + (modifier == Modifier::Shift ? " with Shift" : " with Ctrl");
            const HeldKey held = hold(modifier);
            expectClear(expectTip(previewOf(op, modifier), with), buttonOf(op), with);
        }
        expectTip(previewOf(op, Modifier::None), when + " after letting go of Ctrl");
        park(when);
    }
    // Ctrl+C: the summary and code of the build shown, as the twin writes it.
    std::string copy() {
        keyboard_.chord("ctrl+c");
        expectTip("已复制配点摘要和配点码", "Ctrl+C");
        const std::string expected = withCrLf(planning::summaryText(session_.planner(), host_));
        const std::optional<std::string> copied = clipboard_.read();
        if (copied != expected) {
            fail("Ctrl+C put \"" + copied.value_or("(no text)") +
                 "\" on the clipboard where the build gives \"" + expected + "\"");
        }
        return *copied;
    }

    // Ctrl+V of a text holding one good code: the build it names, in one step.
    void paste(const std::string& text, const std::string& what) {
        const std::string when = "Ctrl+V of " + what;
        const auto found = planning::findBuild(text);
        const auto* build = std::get_if<planning::Build>(&found);
        if (build == nullptr) {
            fail(when + ": the scenario's text holds no good code");
        }
        planning::restore(*build, session_, host_);
        clipboard_.write(text);
        keyboard_.chord("ctrl+v");
        expectTip("已粘贴配点：" + std::string(sheet::className(build->shown)) + " " +
                      std::to_string(build->level) + " 级",
                  when);
        expectCaptions(window_, host_, "after " + when);
        // The restore steps through the classes by the rules' own clicks; a
        // class still to come on the way must not open the notice.
        if (window_.notice() != nullptr) {
            fail(when + ": the notice opened");
        }
    }

    // Ctrl+V of a text (or of nothing) that gives no build: the reason, and
    // the sheet as it was.
    void pasteRefused(const std::optional<std::string>& text, planning::CodeError reason,
                      const std::string& what) {
        const std::string when = "Ctrl+V of " + what;
        if (text) {
            const auto found = planning::findBuild(*text);
            const auto* error = std::get_if<planning::CodeError>(&found);
            if (error == nullptr || *error != reason) {
                fail(when + ": the scenario's text is not refused for the reason it means");
            }
            clipboard_.write(*text);
        } else {
            clipboard_.clear();
        }
        keyboard_.chord("ctrl+v");
        // The message comes after the paste is decided: the captions then
        // are final.
        expectTip("无法粘贴：" + std::string(planning::reasonText(reason)), when);
        expectCaptions(window_, host_, "after " + when + " (nothing may change)");
    }

    // Esc takes a shown balloon away first, and leaves the program running;
    // the next Esc ends it.
    void close(PlannerProcess& process) {
        pasteRefused(std::nullopt, planning::CodeError::Empty, "an empty clipboard, to close on");
        keyboard_.chord("Escape");
        waitFor([&] { return window_.tip() == nullptr; }, kInputDeadlineMs,
                "Esc to take the message away");
        if (!process.running()) {
            fail("Esc ended the program with a message showing");
        }
        keyboard_.chord("Escape");
        const DWORD code = process.waitForExit(kInputDeadlineMs);
        if (code != 0) {
            fail("Esc ended the program with exit code " + std::to_string(code));
        }
    }

    HWND label(Field field) const { return window_.label(labelOf(field)); }
    HWND button(Operation op) const { return window_.button(buttonOf(op)); }
    HWND portrait() const { return window_.portrait(); }

private:
    // The key a modifier is held with, for the scope of the result.
    HeldKey hold(Modifier modifier) {
        switch (modifier) {
            case Modifier::Shift: return HeldKey(keyboard_, "shift", VK_SHIFT);
            case Modifier::Ctrl: return HeldKey(keyboard_, "ctrl", VK_CONTROL);
            case Modifier::None: break;
        }
        return HeldKey(keyboard_, "", 0);
    }

    std::string previewOf(Operation op, Modifier modifier = Modifier::None) const {
        return planning::previewText(
            planning::preview(session_.planner(), host_, op, planning::clickLimit(op, modifier)));
    }

    // A preview leaves every other button and the portrait in sight.
    void expectClear(HWND tip, std::size_t anchor, const std::string& when) const {
        RECT tipRect{};
        GetWindowRect(tip, &tipRect);
        RECT covered{};
        for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
            const RECT other = window_.buttonRect(i);
            if (i != anchor && IntersectRect(&covered, &tipRect, &other)) {
                fail(when + ": the balloon covers \"" +
                     std::string(layout::kButtons[i].accessibleName) + "\"");
            }
        }
        RECT portrait{};
        GetWindowRect(window_.portrait(), &portrait);
        if (IntersectRect(&covered, &tipRect, &portrait)) {
            fail(when + ": the balloon covers the portrait");
        }
    }

    // Waits for the balloon to show `text`; fails naming `when` and what it
    // showed instead.
    HWND expectTip(const std::string& text, const std::string& when) {
        std::string seen = "no balloon";
        HWND found = nullptr;
        const ULONGLONG end = GetTickCount64() + kInputDeadlineMs;
        for (;;) {
            if (HWND tip = window_.tip()) {
                seen = window_.tipText(tip);
                if (seen == text && IsWindowVisible(tip)) {
                    found = tip;
                    break;
                }
                seen = "\"" + seen + "\"";
            }
            if (GetTickCount64() > end) {
                fail(when + ": the balloon never showed \"" + text + "\" (last seen: " + seen +
                     ")");
            }
            Sleep(2);
        }
        return found;
    }

    // After a click with the pointer resting on the button, the preview of
    // the next click follows; then the pointer goes.
    void previewFollows(Operation op, const std::string& when) {
        expectTip(previewOf(op), "the preview after the " + when);
        park("after the " + when);
    }

    // The pointer to the web address (no button, no row), and no balloon
    // left.
    void park(const std::string& when) {
        mouse_.moveTo(centreOf(window_.label(webAddressLabel())));
        waitFor([&] { return window_.tip() == nullptr; }, kInputDeadlineMs,
                "the balloon to go when the pointer left the buttons, " + when);
    }

    PlannerWindow& window_;
    SyntheticMouse mouse_;
    XKeyboard keyboard_;
    ClipboardText clipboard_;
    sheet::TableHost host_;
    planning::Session session_;
};

struct BatchCase {
    Operation op;
    Modifier modifier;
    int accepted;  // what the rules take of it from the sheet the cases before left
};

// From the 狂战士 at level 1: the batches, each from where the last left.
constexpr BatchCase kBatches[] = {
    {Operation::RaiseLevel, Modifier::Shift, 10},     // level 11, 50 points
    {Operation::RaiseStrength, Modifier::Shift, 10},  // 40 points left
    {Operation::LowerLevel, Modifier::Shift, 8},      // stops when no five points are left
    {Operation::RaiseAgility, Modifier::Shift, 0},    // refused at once: nothing changes
    {Operation::RaiseLevel, Modifier::Ctrl, 100},     // level 103, 500 points
    {Operation::RaiseWisdom, Modifier::Ctrl, 500},    // every point
    {Operation::LowerStrength, Modifier::Ctrl, 10},   // back to the start value
    {Operation::RaiseSkillOne, Modifier::Shift, 10},
};

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc != 3) {
        std::fprintf(stderr, "usage: gesture_driver PROGRAM KEY_PIPE\n");
        return 2;
    }
    PlannerProcess process(argv[1]);
    killOnFailure(&process);
    PlannerWindow window(process.id(), process.threadId());
    GestureRun run(window, argv[2]);
    run.start();

    for (const BatchCase& batch : kBatches) {
        run.click(batch.op, batch.modifier, batch.accepted);
    }
    std::printf("ok: Shift and Ctrl clicks\n");

    // A class step is one step like any other.
    run.click(Operation::NextClass, Modifier::None, 1);
    run.undo("the class step");
    run.undo("the Shift+click on 职业技能一 +");
    run.redo("ctrl+shift+z", "Ctrl+Shift+Z", "the Shift+click on 职业技能一 +");
    run.redo("ctrl+y", "Ctrl+Y", "the class step");
    run.undo("the class step again");
    std::printf("ok: undo and redo\n");

    run.click(Operation::RaiseLevel, Modifier::None, 1);  // five points to spend
    run.holdToTheEnd(Operation::RaiseStamina);
    run.undo("the hold on 体力 +");
    run.holdUntilMoved(Operation::RaiseLevel, Field::等级框, 3);
    run.undo("the hold on 等级 +");
    std::printf("ok: holds\n");

    struct WheelCase {
        HWND over;
        std::string where;
        int delta;
        Modifier modifier;
        std::optional<Operation> op;
        int accepted;
    };
    const WheelCase wheels[] = {
        {run.label(Field::力量框), "力量框", WHEEL_DELTA, Modifier::None, Operation::RaiseStrength,
         1},
        {run.label(Field::力量框), "力量框", -WHEEL_DELTA, Modifier::None, Operation::LowerStrength,
         1},
        // A notch turned in two halves clicks once, at the second.
        {run.label(Field::体力框), "体力框", WHEEL_DELTA / 2, Modifier::None, std::nullopt, 0},
        {run.label(Field::体力框), "体力框", WHEEL_DELTA / 2, Modifier::None,
         Operation::RaiseStamina, 1},
        {run.label(Field::体力框), "体力框", -WHEEL_DELTA, Modifier::None, Operation::LowerStamina,
         1},
        // Nothing but a row: nothing happens, which the next notch shows (it
        // finds the sheet as this one left it).
        {run.portrait(), "the portrait", WHEEL_DELTA, Modifier::None, std::nullopt, 0},
        {run.button(Operation::LowerSpirit), "\"精神 -\"", WHEEL_DELTA, Modifier::None,
         Operation::RaiseSpirit, 1},
        {run.label(Field::敏捷框), "敏捷框", WHEEL_DELTA, Modifier::Shift, Operation::RaiseAgility,
         4},
        // Refused (no five points left): the next notch shows nothing moved.
        {run.label(Field::等级框), "等级框", -WHEEL_DELTA, Modifier::Ctrl, Operation::LowerLevel,
         0},
        {run.button(Operation::LowerSpirit), "\"精神 -\"", -WHEEL_DELTA, Modifier::Ctrl,
         Operation::LowerSpirit, 1},
        {run.label(Field::敏捷框), "敏捷框", -WHEEL_DELTA, Modifier::Ctrl, Operation::LowerAgility,
         4},
        {run.label(Field::等级框), "等级框", -WHEEL_DELTA, Modifier::Ctrl, Operation::LowerLevel,
         1},
    };
    for (const WheelCase& w : wheels) {
        run.wheel(w.over, w.where, w.delta, w.modifier, w.op, w.accepted);
    }
    std::printf("ok: the wheel\n");

    // What would happen, accepted and refused, on each kind of button.
    for (const Operation op :
         {Operation::RaiseLevel, Operation::RaiseStrength, Operation::LowerStrength,
          Operation::LowerLevel, Operation::NextClass}) {
        run.hover(op);
    }
    std::printf("ok: previews\n");

    const std::string copied = run.copy();
    run.click(Operation::RaiseLevel, Modifier::Shift, 10);
    run.click(Operation::RaiseAgility, Modifier::Ctrl, 50);
    run.paste(copied, "the summary copied before");
    run.undo("the paste");
    run.redo("ctrl+y", "Ctrl+Y", "the paste");
    planning::Build build;
    build.shown = sheet::CharacterClass::魔法师;
    build.numbers = sheet::CharacterClass::魔法师;
    build.level = 40;
    build.points = {3, 0, 5, 60, 20, 2, 1};
    const std::string code = planning::encode(build);
    run.paste("see my mage: " + code + "\r\n", "a mage's code in a line of chat");
    planning::Build archer;
    archer.shown = sheet::CharacterClass::圣射手;
    archer.level = 20;
    archer.points = {10, 20, 0, 0, 5, 0, 0};
    run.paste(planning::encode(archer), "the code of a class still to come");
    run.pasteRefused("no code here", planning::CodeError::NoCode, "a text with no code");
    std::string altered = code;
    altered[altered.size() - 10] = altered[altered.size() - 10] == '1' ? '2' : '1';
    run.pasteRefused(altered, planning::CodeError::BadChecksum, "a code with a digit changed");
    run.pasteRefused(code + "\n" + planning::encode(planning::Build{}),
                     planning::CodeError::SeveralCodes, "two different codes");
    run.pasteRefused(std::nullopt, planning::CodeError::Empty, "an empty clipboard");
    // The refused pastes made no step: the undos take back the good ones.
    run.undo("the code of a class still to come");
    run.undo("the mage's code");
    std::printf("ok: copy and paste\n");

    run.close(process);
    std::printf("ok: every gesture as the rules give; Esc, Esc: exit code 0\n");
    return 0;
}
