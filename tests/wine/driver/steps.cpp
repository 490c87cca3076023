/*
 * Steps for the drivers: comparing the shown captions with those the rules give, and clicking a
 * button so that the press and the release are each seen to arrive.
 */
#include "steps.h"

#include "deadline.h"
#include "planning/layout.h"

namespace wine_driver {

std::string expectedCaption(std::size_t label, const sheet::TableHost& host) {
    const layout::LabelSpec& spec = layout::kLabels[label];
    return spec.field ? host.caption(*spec.field) : std::string(spec.placeholder);
}

void expectCaptions(const PlannerWindow& window, const sheet::TableHost& host,
                    const std::string& when) {
    std::string mismatch;
    const ULONGLONG end = GetTickCount64() + kCaptionDeadlineMs;
    // Every pass starts again from the first label and stops at the first mismatch, so success
    // means one whole pass agreed. The deadline is tested after a pass, so at least one is made.
    for (;;) {
        mismatch.clear();
        for (std::size_t i = 0; i < layout::kLabels.size() && mismatch.empty(); ++i) {
            const std::string expected = expectedCaption(i, host);
            const std::string shown = window.caption(i);
            if (shown != expected) {
                mismatch = std::string(layout::kLabels[i].name) + " shows \"" + shown +
                           "\" where the rules give \"" + expected + "\"";
            }
        }
        if (mismatch.empty()) {
            return;
        }
        if (GetTickCount64() > end) {
            fail(when + ": " + mismatch);
        }
        Sleep(2);
    }
}

POINT pressPoint(HWND target) {
    // Shared by all callers, so that two presses in a row never land on one point, which Windows
    // could pair into a double click. With a centre of (200, 120), repeated calls give x 200, 204,
    // 200.
    static POINT lastPress{-1, -1};
    POINT at = centreOf(target);
    if (at.x == lastPress.x && at.y == lastPress.y) {
        at.x += 4;
    }
    lastPress = at;
    return at;
}

void pressAndRelease(const PlannerWindow& window, SyntheticMouse& mouse, HWND target,
                     const std::string& name) {
    mouse.press();
    // The button is released only once it holds the capture; the pointer must already be on it.
    waitFor([&] { return window.capture() == target; }, kInputDeadlineMs,
            "\"" + name + "\" to take the press");
    mouse.release();
    waitFor([&] { return window.capture() != target; }, kInputDeadlineMs,
            "\"" + name + "\" to take the release");
}

void clickButton(const PlannerWindow& window, SyntheticMouse& mouse, HWND target,
                 const std::string& name) {
    mouse.moveTo(pressPoint(target));
    pressAndRelease(window, mouse, target, name);
}

}  // namespace wine_driver
