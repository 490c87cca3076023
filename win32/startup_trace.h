#pragma once

// Marks along the way to the first frame, for profiling the start-up: with
// PLANNER_STARTUP_TRACE defined (a benchmark build), each mark writes its
// name and the performance counter in microseconds on standard error; in the
// program it compiles to nothing.
#ifdef PLANNER_STARTUP_TRACE
#include <windows.h>

#include <cstdio>

inline void startupMark(const char* name) {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    char line[96];
    const int length = std::snprintf(line, sizeof line, "mark %s %lld\n", name,
                                     now.QuadPart * 1000000 / frequency.QuadPart);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
}
#else
inline void startupMark(const char*) {}
#endif
