#pragma once

#include <windows.h>

#include <vector>

// The two label fonts, built into the program file and added for this
// process only, so that every machine draws the same captions: Tahoma Bold
// for Latin text and "KAT Planner CJK" for the class names.
class EmbeddedFonts {
public:
    EmbeddedFonts();
    ~EmbeddedFonts();
    EmbeddedFonts(const EmbeddedFonts&) = delete;
    EmbeddedFonts& operator=(const EmbeddedFonts&) = delete;

    // False when a font could not be added (GDI then draws with another).
    bool complete() const { return complete_; }

private:
    std::vector<HANDLE> added_;
    bool complete_ = true;
};
