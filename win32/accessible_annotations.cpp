/*
 * Attaches names, descriptions and live settings to windows through the annotation service. Each
 * window that accepted one is remembered, so that clear() can strip them all again. Without the
 * service, the setters and both clearing calls return early.
 */
#include "accessible_annotations.h"

#include <algorithm>
#include <string>

namespace {

// UI Automation's LiveSetting property, which MinGW's headers lack.
constexpr MSAAPROPID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

}  // namespace

AccessibleAnnotations::AccessibleAnnotations() {
    // COM must already be initialised on this thread; on failure services_ stays null, which the
    // other methods test for.
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(services_.put()));
}

void AccessibleAnnotations::set(HWND hwnd, const MSAAPROPID& property, std::wstring_view text) {
    if (!services_ || hwnd == nullptr) {
        return;
    }
    // The service takes a null-terminated string, which a view does not guarantee.
    const std::wstring value(text);
    if (SUCCEEDED(
            services_->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, property, value.c_str()))) {
        annotated(hwnd);
    }
}

void AccessibleAnnotations::setLive(HWND hwnd, Live setting) {
    if (!services_ || hwnd == nullptr) {
        return;
    }
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(setting);
    if (SUCCEEDED(services_->SetHwndProp(hwnd, OBJID_CLIENT, CHILDID_SELF, kLiveSetting, value))) {
        annotated(hwnd);
    }
}

void AccessibleAnnotations::annotated(HWND hwnd) {
    // One entry per window: a name and then a description on the same hwnd add it once.
    if (std::find(annotated_.begin(), annotated_.end(), hwnd) == annotated_.end()) {
        annotated_.push_back(hwnd);
    }
}

void AccessibleAnnotations::clearDescription(HWND hwnd) {
    if (!services_) {
        return;
    }
    // The window stays in annotated_, as it may still carry a name or live setting.
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    services_->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, &property, 1);
}

void AccessibleAnnotations::clear() {
    if (!services_) {
        return;
    }
    // Must list every property the setters can write, or the one left out would outlast clear().
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, kLiveSetting};
    for (const HWND hwnd : annotated_) {
        services_->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    }
    annotated_.clear();
}
