// Linked into a Windows program (the planner, or the empty floor window) to
// end it at its first frame, with no hook in the program itself: before
// wWinMain it hooks its own thread's messages. Every WM_PAINT, whether sent
// (UpdateWindow paints a window and its children at once) or taken from the
// queue, posts a marker to the thread; posted messages come before further
// WM_PAINTs, so the marker arrives once that paint is done, and when no
// window of the thread needs painting any more the whole first frame is on
// the screen. Then it prints one line on standard output and ends the
// process with status 0:
//   first-frame 0 paints <WM_PAINTs by then> peak-working-set-kib <KiB>
// (The runner times the line's arrival: a Windows clock is not the runner's.)
#include <windows.h>

#include <psapi.h>

#include <cstdio>

namespace {

UINT marker = 0;
int paints = 0;

void painted() {
    ++paints;
    PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
}

void report() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "first-frame 0 paints %d peak-working-set-kib %llu\n",
                      paints, static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written,
              nullptr);
    ExitProcess(0);
}

LRESULT CALLBACK afterSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_PAINT) {
        painted();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK onRetrievedMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        if (message->message == WM_PAINT) {
            painted();
        } else if (message->message == marker && message->hwnd == nullptr) {
            message->message = WM_NULL;
            if ((HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) {
                report();
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const bool watching = [] {
    marker = RegisterWindowMessageW(L"KatPlannerFirstPaintDone");
    const DWORD thread = GetCurrentThreadId();
    return SetWindowsHookExW(WH_CALLWNDPROCRET, afterSentMessage, nullptr, thread) != nullptr &&
           SetWindowsHookExW(WH_GETMESSAGE, onRetrievedMessage, nullptr, thread) != nullptr;
}();

}  // namespace
