#pragma once

// The steps every driver takes: a click on a button followed through, and
// the captions awaited against what the rules gave a plain table.
#include <windows.h>

#include <string>

#include "planner_window.h"
#include "sheet/table_host.h"
#include "synthetic_mouse.h"

namespace wine_driver {

inline constexpr DWORD kCaptionDeadlineMs = 30000;
inline constexpr DWORD kInputDeadlineMs = 30000;

// The caption the rules gave the label in `host`, or its fixed text.
std::string expectedCaption(std::size_t label, const sheet::TableHost& host);

// Waits until every label shows what the rules gave the plain table; fails
// naming the first label that differs, and `when`.
void expectCaptions(const PlannerWindow& window, const sheet::TableHost& host,
                    const std::string& when);

// Presses and releases the mouse on `target`, and follows both through the
// button taking and releasing the capture. A press on the very spot of the
// last one, within the double-click time, would be a double click, which
// takes no capture: such a press goes four pixels to the right (the
// deliberate double click is checked on its own).
void clickButton(const PlannerWindow& window, SyntheticMouse& mouse, HWND target,
                 const std::string& name);

// The two halves of that: where the press goes, and the press and release
// there with the pointer already in place.
POINT pressPoint(HWND target);
void pressAndRelease(const PlannerWindow& window, SyntheticMouse& mouse, HWND target,
                     const std::string& name);

}  // namespace wine_driver
