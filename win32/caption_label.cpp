/*
 * Holds a label's caption and colour and passes them to a STATIC child once create() has made it.
 * Changes only mark the control for repainting. The pixels come from draw(), called with the
 * owner-draw request.
 */
#include "caption_label.h"

#include "caption_fonts.h"
#include "text.h"

// Only the spec's address is kept, so the spec must outlive the label.
CaptionLabel::CaptionLabel(const layout::LabelSpec& spec)
    : spec_(&spec), text_(widen(spec.placeholder)), colour_(spec.color) {}

void CaptionLabel::create(HWND parent, int id, int scale) {
    const layout::Rect& r = spec_->rect;
    hwnd_ = CreateWindowExW(
        0, L"STATIC", text_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW,
        r.x * scale, r.y * scale, r.width * scale, r.height * scale, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void CaptionLabel::place(int scale) const {
    const layout::Rect& r = spec_->rect;
    SetWindowPos(hwnd_, nullptr, r.x * scale, r.y * scale, r.width * scale, r.height * scale,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string CaptionLabel::caption() const {
    return narrow(text_);
}

void CaptionLabel::setCaption(std::string_view caption) {
    std::wstring text = widen(caption);
    if (text == text_) {
        return;
    }
    // Stored before the handle check, so a caption set early is the one create() gives the window.
    text_ = std::move(text);
    if (hwnd_ == nullptr) {
        return;
    }
    // Windows' static control repaints itself as soon as its text is set;
    // a batch of clicks writes each caption many times, and is painted
    // once, when the batch is done.
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(hwnd_, text_.c_str());
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    // Setting the text with redraw off leaves nothing to repaint, so the box is invalidated here;
    // without erasing, as draw() fills all of it.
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
    fonts.draw(item.hDC, item.rcItem, text_, RGB(c.r, c.g, c.b));
}
