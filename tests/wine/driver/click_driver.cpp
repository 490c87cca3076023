// Plays the Windows program as a player would and checks every caption
// against the rules: seeded random clicks on the buttons of the main window
// (real input through SendInput at each button's middle), the notice closed
// by its OK button whenever a class still to come opens it, and after every
// click all 29 captions read back with WM_GETTEXT and compared with a plain
// table fed the same clicks; while a notice is open the main window must take
// no input. It ends with a click on the cross, which must end the program
// with exit code 0.
//
//   click_driver PROGRAM [CLICKS] [SEED]     (2000 clicks, seed 1 unless given)
//
// Each click is followed through: the press is seen when the button takes the
// mouse capture, the release when it lets it go (it runs its click then), and
// the captions are awaited with a deadline. (A click on the main window while
// the notice is open is checked from the X side, window-checks: here a press
// on the disabled window makes Wine hand the activation to the notice again,
// at a moment nothing shows, and that cancels a press on OK made meanwhile.)
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "deadline.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/layout.h"
#include "sheet/planner.h"
#include "sheet/table_host.h"
#include "steps.h"
#include "synthetic_mouse.h"
#include "win32/control_ids.h"

namespace wine_driver {
namespace {

constexpr std::size_t kCross = layout::kButtons.size() - 1;

// How often each button is drawn: the level raise most (it gives the points
// every other raise needs), the class steps least (they reset the sheet).
double weightOf(const layout::ButtonSpec& button) {
    switch (*button.operation) {
        case sheet::Operation::NextClass:
        case sheet::Operation::PreviousClass: return 1;
        case sheet::Operation::RaiseLevel: return 4;
        default: return 2;
    }
}

int count(const char* text, const char* what) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 0) {
        fail(std::string("not a ") + what + ": " + text);
    }
    return static_cast<int>(n);
}

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: click_driver PROGRAM [CLICKS] [SEED]\n");
        return 2;
    }
    const int clicks = argc > 2 ? count(argv[2], "click count") : 2000;
    const int seed = argc > 3 ? count(argv[3], "seed") : 1;

    PlannerProcess process(argv[1]);
    killOnFailure(&process);
    PlannerWindow window(process.id(), process.threadId());
    SyntheticMouse mouse;

    sheet::TableHost host;
    sheet::Planner planner;
    planner.startClass(host);
    expectCaptions(window, host, "at start");
    waitFor([&] { return GetForegroundWindow() == window.handle(); }, kInputDeadlineMs,
            "the main window to become the active window");

    // Players click fast: the second click of a double click is a click too.
    {
        const std::size_t raise = 0;  // 等级 +
        mouse.moveTo(window.buttonCentre(raise));
        for (int i = 0; i < 2; ++i) {
            mouse.press();
            mouse.release();
            planner.run(*layout::kButtons[raise].operation, host);
        }
        expectCaptions(window, host, "after a double click on \"等级 +\" (two level raises)");
    }

    std::vector<double> weights;
    for (std::size_t i = 0; i < kCross; ++i) {
        weights.push_back(weightOf(layout::kButtons[i]));
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::array<int, kCross> clicked{};
    int accepted = 0;
    int notices = 0;

    for (int n = 1; n <= clicks; ++n) {
        const std::size_t index = pick(random);
        const layout::ButtonSpec& spec = layout::kButtons[index];
        const std::string name(spec.accessibleName);
        const std::string when = "click " + std::to_string(n) + " (\"" + name + "\")";
        const int noticesBefore = host.noticeCount();
        accepted += planner.run(*spec.operation, host) ? 1 : 0;
        ++clicked[index];
        clickButton(window, mouse, window.button(index), name);

        if (host.noticeCount() > noticesBefore) {
            ++notices;
            HWND notice = nullptr;
            waitFor([&] { return (notice = window.notice()) != nullptr; }, kInputDeadlineMs,
                    "the notice after " + when);
            // Activation arrives from the X server a little after the notice
            // is shown; a press before it would have its capture cancelled.
            waitFor([&] { return GetForegroundWindow() == notice; }, kInputDeadlineMs,
                    "the notice to become the active window after " + when);
            expectCaptions(window, host, "with the notice open after " + when);
            if (window.takesInput()) {
                fail("the main window takes input while the notice is open, after " + when);
            }
            HWND ok = GetDlgItem(notice, win32ids::kNoticeOk);
            if (ok == nullptr) {
                fail("the notice has no OK button (id 4000), after " + when);
            }
            clickButton(window, mouse, ok, "确 定");
            waitFor([&] { return !IsWindow(notice) || !IsWindowVisible(notice); }, kInputDeadlineMs,
                    "OK to close the notice after " + when);
            waitFor([&] { return window.takesInput(); }, kInputDeadlineMs,
                    "the main window to take input again after " + when);
            waitFor([&] { return GetForegroundWindow() == window.handle(); }, kInputDeadlineMs,
                    "the main window to become the active window again after " + when);
            expectCaptions(window, host, "after " + when + " and its notice");
        } else {
            expectCaptions(window, host, "after " + when);
        }
        if (n % 500 == 0) {
            std::printf("%d clicks, %d accepted, %d notices: every caption as the rules give\n", n,
                        accepted, notices);
            std::fflush(stdout);
        }
    }
    for (std::size_t i = 0; i < kCross; ++i) {
        if (clicked[i] == 0 && clicks >= 1000) {
            fail("\"" + std::string(layout::kButtons[i].accessibleName) + "\" was never clicked");
        }
    }

    mouse.moveTo(window.buttonCentre(kCross));
    mouse.press();
    mouse.release();
    const DWORD code = process.waitForExit(kInputDeadlineMs);
    if (code != 0) {
        fail("the cross ended the program with exit code " + std::to_string(code));
    }
    std::printf(
        "ok: %d clicks (%d accepted, %d refused, %d notices), 29 captions compared after "
        "each; the cross: exit code 0\n",
        clicks, accepted, clicks - accepted, notices);
    return 0;
}
