#include "accessible_annotations.h"

#include <algorithm>
#include <string>

AccessibleAnnotations::AccessibleAnnotations() {
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(services_.put()));
}

void AccessibleAnnotations::set(HWND hwnd, const MSAAPROPID& property, std::wstring_view text) {
    if (!services_ || hwnd == nullptr) {
        return;
    }
    const std::wstring value(text);
    if (SUCCEEDED(
            services_->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, property, value.c_str()))) {
        if (std::find(annotated_.begin(), annotated_.end(), hwnd) == annotated_.end()) {
            annotated_.push_back(hwnd);
        }
    }
}

void AccessibleAnnotations::clearDescription(HWND hwnd) {
    if (!services_) {
        return;
    }
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    services_->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, &property, 1);
}

void AccessibleAnnotations::clear() {
    if (!services_) {
        return;
    }
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    for (const HWND hwnd : annotated_) {
        services_->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    }
    annotated_.clear();
}
