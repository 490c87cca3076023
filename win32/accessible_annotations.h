#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string_view>
#include <vector>

#include "com_ptr.h"

// What screen readers are told beyond a control's window text: a value
// label's field as its description, the notice's name and message. Set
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
    // Before the windows go.
    void clear();

private:
    void set(HWND hwnd, const MSAAPROPID& property, std::wstring_view text);

    ComPtr<IAccPropServices> services_;
    std::vector<HWND> annotated_;
};
