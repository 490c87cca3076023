// Linked into the Windows program to time one Ctrl+click that makes 5,000
// rule clicks, from the click to the last of its paints, with no hook in the
// program itself. Once the first frame is drawn it holds Ctrl (in the
// thread's key state, which the window reads), raises the level by ten
// Ctrl+clicks on 等级 + (1,000 levels, 5,000 points), then times Ctrl+clicks
// on 力量 + and 力量 - in turn, each making 5,000 rule clicks (every point
// spent, every point given back). A click is the
// WM_COMMAND the button sends; it is done when no window of the thread needs
// painting any more (see first_paint.cpp). It prints one line and ends:
//   batch-clicks <runs> median-us <us> fastest-us <us> strength <力量 after a spend>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control_ids.h"

namespace {

constexpr int kRuns = 15;
constexpr int kRaiseLevel = 0;  // the buttons' places in layout::kButtons
constexpr int kRaiseStrength = 4;
constexpr int kLowerStrength = 5;
constexpr int kStrengthLabel = 14;  // 力量框 in layout::kLabels

UINT marker = 0;
int step = 0;  // -1: waiting for the first frame
LARGE_INTEGER started{};
std::vector<long long> timings;
std::string afterSpend;  // 力量框 after the first spend: the start value + 5,000

long long microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000000 / frequency.QuadPart;
}

void ctrlClick(int button) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    const HWND window = FindWindowW(win32ids::kMainClass, nullptr);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(win32ids::kButtonBase + button, BN_CLICKED), 0);
}

void report() {
    std::sort(timings.begin(), timings.end());
    char line[128];
    const int length = std::snprintf(line, sizeof line,
                                     "batch-clicks %d median-us %lld fastest-us %lld strength %s\n",
                                     static_cast<int>(timings.size()), timings[timings.size() / 2],
                                     timings.front(), afterSpend.c_str());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    ExitProcess(0);
}

std::string strengthShown() {
    char text[32] = {};
    GetDlgItemTextA(FindWindowW(win32ids::kMainClass, nullptr),
                    win32ids::kLabelBase + kStrengthLabel, text, sizeof text);
    return text;
}

// One step each time the thread has painted all it had to paint: ten
// level clicks, then Ctrl+clicks on 力量 + and 力量 - in turn, each timed.
void settled() {
    if (step > 10) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        timings.push_back(microseconds(started, now));
        if (step == 11) {
            afterSpend = strengthShown();
        }
        if (static_cast<int>(timings.size()) == kRuns) {
            report();
        }
    }
    if (step < 10) {
        ctrlClick(kRaiseLevel);
    } else {
        QueryPerformanceCounter(&started);
        ctrlClick(step % 2 == 0 ? kRaiseStrength : kLowerStrength);
    }
    ++step;
    PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
}

LRESULT CALLBACK afterSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_PAINT) {
        PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK onRetrievedMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        if (message->message == WM_PAINT) {
            PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
        } else if (message->message == marker && message->hwnd == nullptr) {
            message->message = WM_NULL;
            if ((HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) {
                settled();
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const bool watching = [] {
    marker = RegisterWindowMessageW(L"KatPlannerBatchStep");
    const DWORD thread = GetCurrentThreadId();
    return SetWindowsHookExW(WH_CALLWNDPROCRET, afterSentMessage, nullptr, thread) != nullptr &&
           SetWindowsHookExW(WH_GETMESSAGE, onRetrievedMessage, nullptr, thread) != nullptr;
}();

}  // namespace
