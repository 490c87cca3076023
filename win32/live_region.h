#pragma once

#include <windows.h>

#include <optional>

#include "accessible_annotations.h"
#include "planning/speech.h"

// Where the window's sentences reach a screen reader: a static control of
// no size, so nothing shows, whose accessible name (its window text) is the
// last sentence said. Each sentence becomes its text and raises
// EVENT_OBJECT_LIVEREGIONCHANGED: NVDA speaks the name on that event, and
// UI Automation (Narrator) turns it into a live region change, polite or
// assertive by the control's live setting.
class LiveRegion {
public:
    explicit LiveRegion(AccessibleAnnotations& annotations) : annotations_(annotations) {}
    LiveRegion(const LiveRegion&) = delete;
    LiveRegion& operator=(const LiveRegion&) = delete;

    void create(HWND parent, int id);
    void say(const planning::Announcement& announcement);
    HWND hwnd() const { return hwnd_; }

private:
    AccessibleAnnotations& annotations_;
    HWND hwnd_ = nullptr;
    // The live setting as last annotated: most sentences are polite.
    std::optional<AccessibleAnnotations::Live> live_;
};
