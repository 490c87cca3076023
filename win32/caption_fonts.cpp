#include "caption_fonts.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "planning/layout.h"
#include "window_dc.h"

namespace {

GdiHandle<HFONT> makeFont(const wchar_t* family, int scale, DWORD quality) {
    return GdiHandle<HFONT>(CreateFontW(-layout::kLabelPixelSize * scale, 0, 0, 0, FW_BOLD, FALSE,
                                        FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, family));
}

bool isCjk(wchar_t c) {
    return c >= 0x2E80;
}

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first Chinese face this machine has: Windows' own, or on other
// systems (Wine) a common free one.
const wchar_t* chineseFallbackFamily() {
    static const wchar_t* const family = [] {
        const wchar_t* const candidates[] = {L"Microsoft YaHei UI", L"Microsoft YaHei",
                                             L"Noto Sans CJK SC", L"WenQuanYi Zen Hei", L"SimSun"};
        const WindowDc dc(nullptr);
        const wchar_t* chosen = candidates[0];
        for (const wchar_t* candidate : candidates) {
            LOGFONTW wanted{};
            wanted.lfCharSet = DEFAULT_CHARSET;
            wcsncpy_s(wanted.lfFaceName, candidate, _TRUNCATE);
            bool found = false;
            EnumFontFamiliesExW(dc.get(), &wanted, &noteFamily, reinterpret_cast<LPARAM>(&found),
                                0);
            if (found) {
                chosen = candidate;
                break;
            }
        }
        return chosen;
    }();
    return family;
}

bool hasGlyph(HDC dc, HFONT font, wchar_t c) {
    SelectObject(dc, font);
    WORD glyph = 0;
    return GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 && glyph != 0xFFFF;
}

}  // namespace

// A line cut into runs of one font each, measured.
struct CaptionFonts::Line {
    struct Run {
        std::wstring_view text;
        HFONT font;
        int width;
    };
    std::vector<Run> runs;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// At 1x Tahoma draws from its hand-tuned 11-pixel bitmaps, crisp and bold
// as on Windows; larger, and for the Chinese face at every size, smoothed
// in grey (never ClearType, which depends on the machine's settings). The
// embedded Tahoma's outlines have the stems of a regular weight, so from 2x
// on each Latin run is drawn twice, half a design pixel apart, to keep the
// stems as heavy as the 1x bitmaps'.
CaptionFonts::CaptionFonts(int scale)
    : latin_(makeFont(L"Tahoma", scale, scale == 1 ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY)),
      cjk_(makeFont(L"KAT Planner CJK", scale, ANTIALIASED_QUALITY)),
      scale_(scale),
      embolden_(scale / 2) {}

HFONT CaptionFonts::fontFor(HDC dc, wchar_t c) const {
    const HFONT first = isCjk(c) ? cjk_.get() : latin_.get();
    const HFONT second = isCjk(c) ? latin_.get() : cjk_.get();
    if (hasGlyph(dc, first, c)) {
        return first;
    }
    if (hasGlyph(dc, second, c)) {
        return second;
    }
    // Looking for the system's Chinese face walks its font list: done only
    // when a balloon first says what the embedded faces lack.
    if (!fallback_) {
        fallback_ = makeFont(chineseFallbackFamily(), scale_, ANTIALIASED_QUALITY);
    }
    return fallback_.get();
}

CaptionFonts::Line CaptionFonts::layOut(HDC dc, std::wstring_view text) const {
    Line line;
    const HGDIOBJ previous = SelectObject(dc, latin_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    line.ascent = metrics.tmAscent;
    line.descent = metrics.tmDescent;
    std::size_t start = 0;
    while (start < text.size()) {
        const HFONT font = fontFor(dc, text[start]);
        std::size_t end = start + 1;
        while (end < text.size() && fontFor(dc, text[end]) == font) {
            ++end;
        }
        const std::wstring_view part = text.substr(start, end - start);
        SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
        if (font == latin_.get()) {
            size.cx += embolden_;
        } else {
            GetTextMetricsW(dc, &metrics);
            line.ascent = std::max(line.ascent, static_cast<int>(metrics.tmAscent));
            line.descent = std::max(line.descent, static_cast<int>(metrics.tmDescent));
        }
        line.runs.push_back({part, font, size.cx});
        line.width += size.cx;
        start = end;
    }
    SelectObject(dc, previous);
    return line;
}

SIZE CaptionFonts::measure(HDC dc, std::wstring_view text) const {
    const Line line = layOut(dc, text);
    return SIZE{line.width, line.ascent + line.descent};
}

void CaptionFonts::draw(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const {
    const Line line = layOut(dc, text);
    drawLine(dc, line, box.left + (box.right - box.left - line.width) / 2, box, color);
}

void CaptionFonts::drawLeft(HDC dc, const RECT& box, std::wstring_view text, COLORREF color) const {
    drawLine(dc, layOut(dc, text), box.left, box, color);
}

// The runs side by side on one baseline, the line's full height centred in
// the box.
void CaptionFonts::drawLine(HDC dc, const Line& line, int left, const RECT& box,
                            COLORREF color) const {
    const int baseline =
        box.top + (box.bottom - box.top - (line.ascent + line.descent)) / 2 + line.ascent;
    const HGDIOBJ previous = SelectObject(dc, latin_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    int x = left;
    for (const Line::Run& run : line.runs) {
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
