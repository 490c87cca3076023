#pragma once

#include <windows.h>

#include <string_view>

#include "gdi_handle.h"

// The label font at one scale: Tahoma Bold with an 11-pixel character
// height (8 points at 96 dpi), times the scale. GDI does not fall back from
// one font to another, so Chinese runs are drawn in the embedded CJK face
// at the same size and weight, on the same baseline.
class CaptionFonts {
public:
    explicit CaptionFonts(int scale);

    // Draws `text` centred in `box`, in `color`, over what the box shows.
    void draw(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const;

private:
    HFONT fontFor(wchar_t c) const;

    GdiHandle<HFONT> latin_;
    GdiHandle<HFONT> cjk_;
    // Device pixels each Latin run is drawn again to the right.
    int embolden_;
};
