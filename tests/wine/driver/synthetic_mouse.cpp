/*
 * Turns pointer moves, left button presses and wheel turns into single SendInput events, and
 * reports a refused one through fail(). Only a move waits for its effect. Presses, releases and
 * wheel turns return once the event is queued, so a caller that needs their outcome waits for it
 * itself.
 */
#include "synthetic_mouse.h"

#include <string>

#include "deadline.h"

namespace wine_driver {
namespace {

void send(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    if (SendInput(1, &input, sizeof input) != 1) {
        fail("SendInput refused a mouse event (error " + std::to_string(GetLastError()) + ")");
    }
}

// Absolute coordinates run from 0 to 65535 over the virtual screen; the
// smallest value that lands on the pixel, so rounding cannot miss it.
LONG normalised(LONG pixel, int origin, int extent) {
    // Rounds up, in 64 bits so the product cannot overflow: with origin 0 and extent 1920, pixel 1
    // gives 67455 / 1920 = 35, while 34 would still fall on pixel 0.
    return static_cast<LONG>(((pixel - origin) * 65536LL + extent - 1) / extent);
}

}  // namespace

void SyntheticMouse::moveTo(POINT to) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
         normalised(to.x, left, width), normalised(to.y, top, height));
    waitFor(
        [to] {
            POINT at{};
            GetCursorPos(&at);
            return at.x == to.x && at.y == to.y;
        },
        5000, "the pointer to reach " + std::to_string(to.x) + "," + std::to_string(to.y));
}

void SyntheticMouse::press() {
    send(MOUSEEVENTF_LEFTDOWN);
}

void SyntheticMouse::release() {
    send(MOUSEEVENTF_LEFTUP);
}

void SyntheticMouse::wheel(int delta) {
    send(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta));
}

}  // namespace wine_driver
