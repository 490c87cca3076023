/*
 * Finds the program's windows from outside and reads their state. Top-level windows are sought by
 * process and class on each call, so a closed or hidden one gives null, while labels, buttons and
 * the portrait box are children of the main window, looked up by control id, and a missing one
 * fails the driver. The constructor must find the main window first, since those child lookups
 * start from it.
 */
#include "planner_window.h"

#include <iterator>

#include "deadline.h"
#include "utf8.h"
#include "win32/control_ids.h"

namespace wine_driver {
namespace {

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // The view compares the characters, not the pointers. Hidden windows are passed over, so a
    // window that exists but is not yet shown does not count as found.
    if (owner == search->processId && IsWindowVisible(window) &&
        std::wstring_view(name) == search->className) {
        search->found = window;
        // FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

HWND findTopLevel(DWORD processId, const wchar_t* className) {
    Search search{processId, className, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND child(HWND parent, int id, const char* what) {
    HWND control = GetDlgItem(parent, id);
    if (control == nullptr) {
        fail(std::string("the main window has no ") + what + " with id " + std::to_string(id));
    }
    return control;
}

}  // namespace

POINT centreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND keyboardFocus(HWND window) {
    // Stays zeroed if the query fails, so the result is then null.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

PlannerWindow::PlannerWindow(DWORD processId, DWORD threadId)
    : processId_(processId), threadId_(threadId) {
    // The condition stores the handle as it tests it, so main_ is set once the wait succeeds.
    waitFor([this] { return (main_ = findTopLevel(processId_, win32ids::kMainClass)) != nullptr; },
            30000, "the main window (class KatPlannerMain) to be shown");
}

namespace {

// A window's text, read by a message the program answers: it comes after
// whatever the program was doing. A busy program (start-up on a loaded
// machine) is waited for, not taken as hung.
std::string textOf(HWND window, const std::string& what) {
    // Longer than any caption the rules write in a game's lifetime, and than
    // any preview.
    wchar_t text[2048] = {};
    // Receives the program's answer, the number of characters copied without the terminator. The
    // function's own return value only tells whether an answer came, so an empty text (copied 0)
    // is not taken for a failure.
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 30000, &copied)) {
        fail(what + " did not answer WM_GETTEXT within 30 s");
    }
    return narrow(std::wstring(text, copied));
}

}  // namespace

std::string PlannerWindow::caption(std::size_t label) const {
    return textOf(this->label(label), "label " + std::to_string(label));
}

HWND PlannerWindow::label(std::size_t index) const {
    // Ids run on from the base in table order: index 3 is kLabelBase + 3.
    return child(main_, win32ids::kLabelBase + static_cast<int>(index), "label");
}

HWND PlannerWindow::portrait() const {
    return child(main_, win32ids::kPortraitBox, "portrait box");
}

HWND PlannerWindow::tip() const {
    return findTopLevel(processId_, win32ids::kTipClass);
}

std::string PlannerWindow::tipText(HWND tip) const {
    return textOf(tip, "the balloon");
}

HWND PlannerWindow::button(std::size_t index) const {
    return child(main_, win32ids::kButtonBase + static_cast<int>(index), "button");
}

RECT PlannerWindow::buttonRect(std::size_t index) const {
    RECT r{};
    GetWindowRect(button(index), &r);
    return r;
}

POINT PlannerWindow::buttonCentre(std::size_t index) const {
    return centreOf(button(index));
}

HWND PlannerWindow::notice() const {
    return findTopLevel(processId_, win32ids::kNoticeClass);
}

HWND PlannerWindow::targets() const {
    return findTopLevel(processId_, win32ids::kTargetsClass);
}

HWND PlannerWindow::capture() const {
    // GetCapture sees only the calling thread's capture, so the program's thread is asked by its
    // id. This relies on threadId_ being the thread that owns the window.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId_, &info)) {
        return nullptr;
    }
    return info.hwndCapture;
}

}  // namespace wine_driver
