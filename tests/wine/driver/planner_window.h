#pragma once

#include <windows.h>

#include <string>

namespace wine_driver {

// The program's main window seen from another process, through the control
// identifiers it promises: each label's caption by WM_GETTEXT, each button's
// place on the screen, the notice it opens.
class PlannerWindow {
public:
    // Waits for the process's main window to be shown.
    PlannerWindow(DWORD processId, DWORD threadId);

    HWND handle() const { return main_; }
    // The caption of the n-th label of the control table, as UTF-8.
    std::string caption(std::size_t label) const;
    HWND button(std::size_t index) const;
    // The n-th label, and the portrait box (no button, no row).
    HWND label(std::size_t index) const;
    HWND portrait() const;
    // The middle of the n-th button, in screen pixels.
    POINT buttonCentre(std::size_t index) const;
    RECT buttonRect(std::size_t index) const;
    // The shown notice window of the process, or null.
    HWND notice() const;
    // The shown target planner of the process, or null.
    HWND targets() const;
    // The shown balloon (a preview or a message) of the process, or null;
    // and its text, as UTF-8.
    HWND tip() const;
    std::string tipText(HWND tip) const;
    // The window that holds the mouse capture in the program's thread, or
    // null: a button holds it from its press to its release.
    HWND capture() const;
    bool takesInput() const { return IsWindowEnabled(main_) != FALSE; }

private:
    DWORD processId_;
    DWORD threadId_;
    HWND main_ = nullptr;
};

// The middle of a window, in screen pixels.
POINT centreOf(HWND window);
// The window with the keyboard focus in the thread of `window`.
HWND keyboardFocus(HWND window);

}  // namespace wine_driver
