#pragma once

#include <windows.h>

#include <string_view>

#include "gdi_handle.h"

// The label font at one scale: Tahoma Bold with an 11-pixel character
// height (8 points at 96 dpi), times the scale. GDI does not fall back from
// one font to another, so Chinese runs are drawn in the embedded CJK face
// at the same size and weight, on the same baseline. That face holds what
// the labels show; for the rest of the Chinese a balloon may say, Windows'
// own Chinese UI font stands in.
class CaptionFonts {
public:
    explicit CaptionFonts(int scale);

    // The width of `text` as one line, and the height of that line.
    SIZE measure(HDC dc, std::wstring_view text) const;
    // Draws `text` centred in `box`, in `color`, over what the box shows.
    void draw(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const;
    // Draws `text` from the left edge of `box`, centred vertically.
    void drawLeft(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const;
    // The Latin face alone, for a control that draws its own text (an
    // entry of digits).
    HFONT latin() const { return latin_.get(); }

private:
    struct Line;
    Line layOut(HDC dc, std::wstring_view text) const;
    void drawLine(HDC dc, const Line& line, int left, const RECT& box, COLORREF color) const;
    HFONT fontFor(HDC dc, wchar_t c) const;

    GdiHandle<HFONT> latin_;
    GdiHandle<HFONT> cjk_;
    // Made at the first character neither face has.
    mutable GdiHandle<HFONT> fallback_;
    int scale_;
    // Device pixels each Latin run is drawn again to the right.
    int embolden_;
};
