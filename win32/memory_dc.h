#pragma once

#include <windows.h>

// A memory device context with one object selected into it for its
// lifetime, put back on the way out.
class MemoryDc {
public:
    MemoryDc(HDC compatibleWith, HGDIOBJ object)
        : dc_(CreateCompatibleDC(compatibleWith)), previous_(SelectObject(dc_, object)) {}
    ~MemoryDc() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};
