/*
 * Collects the WinEvents of one process and queues each by kind as a window with its name and
 * description. hook() only appends to heard_; pump() dispatches the thread's messages, which lets
 * the out-of-context hooks run, and then reads the noted events into events_, where next() and
 * skip() find them. Build and use a log on one thread, as the hooks call back there.
 */
#include "win_event_log.h"

#include <oleacc.h>

#include "deadline.h"
#include "utf8.h"

namespace wine_driver {
namespace {

// The one log the hooks write to: a hook callback has no user data.
WinEventLog* listening = nullptr;

// Takes ownership of the BSTR and frees it; null gives an empty string.
std::string textOf(BSTR text) {
    std::string utf8 = text != nullptr ? narrow(std::wstring(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return utf8;
}

}  // namespace

WinEventLog::WinEventLog(DWORD processId, std::initializer_list<DWORD> kinds) {
    CoInitialize(nullptr);
    listening = this;
    for (const DWORD kind : kinds) {
        const HWINEVENTHOOK hook = SetWinEventHook(kind, kind, nullptr, &WinEventLog::hook,
                                                   processId, 0, WINEVENT_OUTOFCONTEXT);
        if (hook == nullptr) {
            fail("cannot hook WinEvent " + std::to_string(kind));
        }
        hooks_.push_back(hook);
        events_[kind];
    }
}

WinEventLog::~WinEventLog() {
    for (const HWINEVENTHOOK hook : hooks_) {
        UnhookWinEvent(hook);
    }
    listening = nullptr;
    CoUninitialize();
}

void CALLBACK WinEventLog::hook(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
    if (listening != nullptr) {
        listening->heard_.push_back({kind, window, object, child});
    }
}

WinEventLog::Event WinEventLog::read(const Heard& heard) {
    Event event;
    event.window = heard.window;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(
            AccessibleObjectFromEvent(heard.window, heard.object, heard.child, &object, &child)) ||
        object == nullptr) {
        return event;
    }
    BSTR text = nullptr;
    if (object->get_accName(child, &text) == S_OK) {
        event.name = textOf(text);
    }
    // Reset, as textOf has already freed the name.
    text = nullptr;
    if (object->get_accDescription(child, &text) == S_OK) {
        event.description = textOf(text);
    }
    object->Release();
    VariantClear(&child);
    return event;
}

void WinEventLog::pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    // Each entry is removed before read(), which can let further events into heard_; the loop then
    // takes those too.
    while (!heard_.empty()) {
        const Heard heard = heard_.front();
        heard_.pop_front();
        events_[heard.kind].push_back(read(heard));
    }
}

WinEventLog::Event WinEventLog::next(DWORD kind, DWORD ms, const std::string& what) {
    // The reference stays valid while pump() adds other kinds, as a std::map does not move its
    // elements.
    std::deque<Event>& events = events_[kind];
    waitFor(
        [&] {
            pump();
            return !events.empty();
        },
        ms, what);
    Event event = std::move(events.front());
    events.pop_front();
    return event;
}

void WinEventLog::skip(DWORD kind) {
    pump();
    events_[kind].clear();
}

}  // namespace wine_driver
