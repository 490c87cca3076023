#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string_view>
#include <vector>

#include "com_ptr.h"

// What screen readers are told beyond a control's window text: a value
// label's field as its description, a button's row, the notice's name and
// message, how urgently a live region speaks. Set
// through Windows' annotation service on the standard accessible objects;
// where there is no such service, the controls keep their window texts.
class AccessibleAnnotations {
public:
    AccessibleAnnotations();
    ~AccessibleAnnotations() { clear(); }
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    void setName(HWND hwnd, std::wstring_view name) { set(hwnd, PROPID_ACC_NAME, name); }
    void setDescription(HWND hwnd, std::wstring_view text) {
        set(hwnd, PROPID_ACC_DESCRIPTION, text);
    }
    void clearDescription(HWND hwnd);
    // UI Automation's live setting: how a reader speaks the control's name
    // when it raises EVENT_OBJECT_LIVEREGIONCHANGED.
    enum class Live : int { Polite = 1, Assertive = 2 };
    void setLive(HWND hwnd, Live setting);
    // Before the windows go.
    void clear();

private:
    void set(HWND hwnd, const MSAAPROPID& property, std::wstring_view text);
    void annotated(HWND hwnd);

    ComPtr<IAccPropServices> services_;
    std::vector<HWND> annotated_;
};
