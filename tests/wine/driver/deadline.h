#pragma once

// Waiting on what the program shows, never for a fixed time: poll until the
// condition holds, and fail naming what never happened.
#include <windows.h>

#include <string>

namespace wine_driver {

// Ends the run: prints the reason and exits with status 1.
[[noreturn]] void fail(const std::string& what);

// Polls `holds` every couple of milliseconds until it returns true, or fails
// after `ms` milliseconds with "timed out waiting for <what>".
template <typename Condition>
void waitFor(Condition holds, DWORD ms, const std::string& what) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!holds()) {
        if (GetTickCount64() > end) {
            fail("timed out after " + std::to_string(ms) + " ms waiting for " + what);
        }
        Sleep(2);
    }
}

}  // namespace wine_driver
