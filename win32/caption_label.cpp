#include "caption_label.h"

#include "caption_fonts.h"
#include "text.h"

void CaptionLabel::create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(0, L"STATIC", widen(spec_->placeholder).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
}

void CaptionLabel::place(int scale) const {
    const layout::Rect& r = spec_->rect;
    SetWindowPos(hwnd_, nullptr, r.x * scale, r.y * scale, r.width * scale, r.height * scale,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring CaptionLabel::text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string CaptionLabel::caption() const {
    return narrow(text());
}

void CaptionLabel::setCaption(std::string_view caption) {
    // Windows' static control repaints itself as soon as its text is set;
    // a batch of clicks writes each caption many times, and is painted
    // once, when the batch is done.
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(hwnd_, widen(caption).c_str());
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void CaptionLabel::setColour(layout::Rgb colour) {
    if (colour.r != colour_.r || colour.g != colour_.g || colour.b != colour_.b) {
        colour_ = colour;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void CaptionLabel::draw(const DRAWITEMSTRUCT& item, const CaptionFonts& fonts) const {
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const layout::Rgb& c = colour_;
    fonts.draw(item.hDC, item.rcItem, text(), RGB(c.r, c.g, c.b));
}
