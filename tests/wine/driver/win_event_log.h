#pragma once

#include <windows.h>

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace wine_driver {

// What a program tells screen readers, heard the way they hear it: WinEvent
// hooks outside its process, and each event's object read through
// AccessibleObjectFromEvent. The hook only notes an event; it is read once
// the callback has returned, as reading sends the program messages, and
// other events come in while it waits.
class WinEventLog {
public:
    struct Event {
        HWND window = nullptr;
        // As AccessibleObjectFromEvent gives them; empty where there is none.
        std::string name;
        std::string description;
    };

    WinEventLog(DWORD processId, std::initializer_list<DWORD> kinds);
    ~WinEventLog();
    WinEventLog(const WinEventLog&) = delete;
    WinEventLog& operator=(const WinEventLog&) = delete;

    // The next event of `kind` not yet taken, waited for; fails after `ms`
    // naming `what`.
    Event next(DWORD kind, DWORD ms, const std::string& what);
    // Forgets the events of `kind` heard so far.
    void skip(DWORD kind);

private:
    struct Heard {
        DWORD kind;
        HWND window;
        LONG object;
        LONG child;
    };

    static void CALLBACK hook(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child,
                              DWORD, DWORD);
    // Lets the hooks' events in and reads them, in the order they came.
    void pump();
    static Event read(const Heard& heard);

    std::vector<HWINEVENTHOOK> hooks_;
    std::deque<Heard> heard_;
    std::map<DWORD, std::deque<Event>> events_;
};

}  // namespace wine_driver
