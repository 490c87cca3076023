// A pinned comparison played through the Windows program with real input
// (the pointer through SendInput, the keys through the X server:
// x_keyboard.h): Ctrl+B pins the start build, Shift+click on 等级 + and four
// clicks on 力量 + move away from it. The window is read as an eye reads
// it: 力量框's caption by WM_GETTEXT and its text's pixels off the screen,
// in the higher colour and nothing white, while the unchanged 移动速度框
// stays white. Then the difference view and back, the swap (the lower
// colour), its undo and the unpin. Another process cannot read the labels'
// accessible descriptions under Wine, so those are left to the window's own
// tests. Each step waits on what it should show and fails naming it.
//
//   compare_driver PROGRAM KEY_PIPE      (run by the gestures script)
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "deadline.h"
#include "planner_process.h"
#include "planner_window.h"
#include "planning/layout.h"
#include "planning/skin.h"
#include "steps.h"
#include "synthetic_mouse.h"
#include "x_keyboard.h"

namespace wine_driver {
namespace {

// The window's pixels on the screen, as 0x00RRGGBB: what the user sees,
// whatever the program drew them with.
std::vector<DWORD> screenPixels(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (DWORD& p : pixels) {
        p &= 0xffffff;
    }
    return pixels;
}

// How many pixels are exactly that colour: the glyphs' cores are painted
// in the label's colour, whatever their edges blend with the black.
int pixelsOf(const std::vector<DWORD>& pixels, layout::Rgb colour) {
    const DWORD wanted = (static_cast<DWORD>(colour.r) << 16) |
                         (static_cast<DWORD>(colour.g) << 8) | static_cast<DWORD>(colour.b);
    int n = 0;
    for (const DWORD p : pixels) {
        n += p == wanted ? 1 : 0;
    }
    return n;
}

class CompareRun {
public:
    CompareRun(const std::string& program, const std::string& keyPipe)
        : process_(program), window_(process_.id(), process_.threadId()), keyboard_(keyPipe) {
        killOnFailure(&process_);
    }

    ~CompareRun() { killOnFailure(nullptr); }

    CompareRun(const CompareRun&) = delete;
    CompareRun& operator=(const CompareRun&) = delete;

    void play() {
        waitFor([&] { return GetForegroundWindow() == window_.handle(); }, kInputDeadlineMs,
                "the main window to become the active window");
        park();
        expectStrength("力量框 to start at 26", "26");

        press("b", true, false);
        click("等级 +", true);
        for (int i = 0; i < 4; ++i) {
            click("力量 +", false);
        }
        park();
        expectStrength("Ctrl+B, Shift+click on 等级 + and four clicks on 力量 + to give 30", "30");
        expectColour("力量框 to be drawn in the higher colour", "力量框", skin::kCompare.higher,
                     layout::kWhite);
        expectColour("移动速度框 to stay white", "移动速度框", layout::kWhite,
                     skin::kCompare.higher);

        press("d", true, false);
        expectStrength("Ctrl+D to show 力量框's difference", "+4");
        press("d", true, false);
        expectStrength("Ctrl+D again to show the value", "30");

        press("b", true, true);
        expectStrength("Ctrl+Shift+B to swap current and baseline", "26");
        expectColour("the swapped 力量框 to be drawn in the lower colour", "力量框",
                     skin::kCompare.lower, layout::kWhite);
        press("z", true, false);
        expectStrength("Ctrl+Z to undo the swap", "30");
        expectColour("力量框 to be back in the higher colour", "力量框", skin::kCompare.higher,
                     layout::kWhite);

        press("b", true, false);
        expectColour("Ctrl+B to unpin: 力量框 white again", "力量框", layout::kWhite,
                     skin::kCompare.higher);
        expectStrength("the unpinned 力量框 to keep 30", "30");
    }

private:
    // The pointer rests on a label, off the buttons, so no preview balloon
    // covers a label whose pixels are read.
    void park() { mouse_.moveTo(centreOf(window_.label(labelNamed("标签2")))); }

    // The chord's modifiers go down and come up one at a time, each seen
    // before the next key, as the script driver sends them.
    void press(const std::string& key, bool ctrl, bool shift) {
        const HeldKey heldCtrl(keyboard_, ctrl ? "ctrl" : "", VK_CONTROL);
        const HeldKey heldShift(keyboard_, shift ? "shift" : "", VK_SHIFT);
        keyboard_.chord(key);
    }

    void click(std::string_view name, bool shift) {
        const HWND button = window_.button(buttonNamed(name));
        mouse_.moveTo(pressPoint(button));
        const HeldKey heldShift(keyboard_, shift ? "shift" : "", VK_SHIFT);
        pressAndRelease(window_, mouse_, button, std::string(name));
    }

    void expectStrength(const std::string& step, const std::string& caption) {
        const std::size_t label = labelNamed("力量框");
        std::string shown;
        waitFor(
            [&] {
                shown = window_.caption(label);
                return shown == caption;
            },
            kCaptionDeadlineMs, step + " (力量框 shows \"" + caption + "\")");
        std::printf("ok: %s\n", step.c_str());
        std::fflush(stdout);
    }

    // Waits until the label's text has pixels in `colour` and none in
    // `other`.
    void expectColour(const std::string& step, std::string_view label, layout::Rgb colour,
                      layout::Rgb other) {
        const HWND box = window_.label(labelNamed(label));
        int in = 0;
        int out = 0;
        const ULONGLONG end = GetTickCount64() + kCaptionDeadlineMs;
        for (;;) {
            const std::vector<DWORD> pixels = screenPixels(box);
            in = pixelsOf(pixels, colour);
            out = pixelsOf(pixels, other);
            if (in > 0 && out == 0) {
                break;
            }
            if (GetTickCount64() > end) {
                fail("timed out waiting for " + step + " (" + std::to_string(in) +
                     " pixels in the colour, " + std::to_string(out) + " in the other)");
            }
            Sleep(20);
        }
        std::printf("ok: %s (%d pixels)\n", step.c_str(), in);
        std::fflush(stdout);
    }

    PlannerProcess process_;
    PlannerWindow window_;
    SyntheticMouse mouse_;
    XKeyboard keyboard_;
};

}  // namespace
}  // namespace wine_driver

int main(int argc, char* argv[]) {
    using namespace wine_driver;
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_driver PROGRAM KEY_PIPE\n");
        return 2;
    }
    CompareRun run(argv[1], argv[2]);
    run.play();
    std::printf("ok: the comparison\n");
    return 0;
}
