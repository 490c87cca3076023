#include "caption_fonts.h"

#include <algorithm>
#include <vector>

#include "planning/layout.h"

namespace {

GdiHandle<HFONT> makeFont(const wchar_t* family, int scale, DWORD quality) {
    return GdiHandle<HFONT>(CreateFontW(-layout::kLabelPixelSize * scale, 0, 0, 0, FW_BOLD, FALSE,
                                        FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, family));
}

bool isCjk(wchar_t c) {
    return c >= 0x2E80;
}

struct Run {
    std::wstring_view text;
    HFONT font;
    int width;
};

}  // namespace

// At 1x Tahoma draws from its hand-tuned 11-pixel bitmaps, crisp and bold
// as on Windows; larger, and for the Chinese face at every size, smoothed
// in grey (never ClearType, which depends on the machine's settings). The
// embedded Tahoma's outlines have the stems of a regular weight, so from 2x
// on each Latin run is drawn twice, half a design pixel apart, to keep the
// stems as heavy as the 1x bitmaps'.
CaptionFonts::CaptionFonts(int scale)
    : latin_(makeFont(L"Tahoma", scale, scale == 1 ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY)),
      cjk_(makeFont(L"KAT Planner CJK", scale, ANTIALIASED_QUALITY)),
      embolden_(scale / 2) {}

HFONT CaptionFonts::fontFor(wchar_t c) const {
    return isCjk(c) ? cjk_.get() : latin_.get();
}

void CaptionFonts::draw(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const {
    if (text.empty()) {
        return;
    }
    const HGDIOBJ previous = SelectObject(dc, latin_.get());
    std::vector<Run> runs;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const HFONT font = fontFor(text[start]);
        std::size_t end = start + 1;
        while (end < text.size() && fontFor(text[end]) == font) {
            ++end;
        }
        const std::wstring_view part = text.substr(start, end - start);
        SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
        if (font == latin_.get()) {
            size.cx += embolden_;
        }
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        ascent = std::max(ascent, static_cast<int>(metrics.tmAscent));
        descent = std::max(descent, static_cast<int>(metrics.tmDescent));
        runs.push_back({part, font, size.cx});
        width += size.cx;
        start = end;
    }

    // Centred as one line: the runs side by side, on one baseline, the
    // line's full height centred in the box.
    int x = box.left + (box.right - box.left - width) / 2;
    const int baseline = box.top + (box.bottom - box.top - (ascent + descent)) / 2 + ascent;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (const Run& run : runs) {
        SelectObject(dc, run.font);
        const int strikes = run.font == latin_.get() && embolden_ > 0 ? 2 : 1;
        for (int strike = 0; strike < strikes; ++strike) {
            ExtTextOutW(dc, x + strike * embolden_, baseline, ETO_CLIPPED, &box, run.text.data(),
                        static_cast<UINT>(run.text.size()), nullptr);
        }
        x += run.width;
    }
    SetTextAlign(dc, align);
    SelectObject(dc, previous);
}
