#include "planner_window.h"

#include <iterator>

#include "deadline.h"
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
    if (owner == search->processId && IsWindowVisible(window) &&
        std::wstring_view(name) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findTopLevel(DWORD processId, const wchar_t* className) {
    Search search{processId, className, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string narrow(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                        nullptr, nullptr);
    return text;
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

PlannerWindow::PlannerWindow(DWORD processId, DWORD threadId)
    : processId_(processId), threadId_(threadId) {
    waitFor([this] { return (main_ = findTopLevel(processId_, win32ids::kMainClass)) != nullptr; },
            30000, "the main window (class KatPlannerMain) to be shown");
}

std::string PlannerWindow::caption(std::size_t label) const {
    HWND control = child(main_, win32ids::kLabelBase + static_cast<int>(label), "label");
    // Longer than any caption the rules write in a game's lifetime. A busy
    // program (start-up on a loaded machine) is waited for, not taken as hung.
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 30000, &copied)) {
        fail("label " + std::to_string(label) + " did not answer WM_GETTEXT within 30 s");
    }
    return narrow(std::wstring(text, copied));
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

HWND PlannerWindow::capture() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId_, &info)) {
        return nullptr;
    }
    return info.hwndCapture;
}

}  // namespace wine_driver
