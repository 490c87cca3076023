#include "live_region.h"

#include "text.h"

void LiveRegion::create(HWND parent, int id) {
    // Visible, so that readers do not pass it over as hidden; of no size,
    // so that it paints nothing and takes no click.
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
}

void LiveRegion::say(const planning::Announcement& announcement) {
    if (hwnd_ == nullptr || announcement.text.empty()) {
        return;
    }
    const auto live = announcement.urgency == planning::Announcement::Urgency::Assertive
                          ? AccessibleAnnotations::Live::Assertive
                          : AccessibleAnnotations::Live::Polite;
    if (live_ != live) {
        annotations_.setLive(hwnd_, live);
        live_ = live;
    }
    // The same words again are said again: the event goes out whether or
    // not the text changed.
    SetWindowTextW(hwnd_, widen(announcement.text).c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}
