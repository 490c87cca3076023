/*
 * Creates, measures and paints a small owned popup that shows a few lines of text. Measuring and
 * showing both go through `prepare`, which makes the window on first use and the fonts whenever
 * the scale differs, so either may be called first. `show` keeps the text in `text_` and
 * invalidates the window; the drawing happens later, when `procedure` gets WM_PAINT and calls
 * `paint`. The window finds its object through GWLP_USERDATA, and `hwnd_` is null whenever no
 * window exists.
 */
#include "tip_window.h"

#include <algorithm>
#include <vector>

#include "caption_fonts.h"
#include "control_ids.h"
#include "gdi_handle.h"
#include "planning/skin.h"
#include "window_dc.h"

namespace {

COLORREF colorOf(const layout::Rgb& c) {
    return RGB(c.r, c.g, c.b);
}

// The views point into `text`, so the string must outlive them. Empty text gives one empty line,
// and a trailing '\n' adds an empty last line: "a\nb\n" gives "a", "b" and "".
std::vector<std::wstring_view> linesOf(const std::wstring& text) {
    std::vector<std::wstring_view> lines;
    std::wstring_view rest = text;
    while (true) {
        const std::size_t end = rest.find(L'\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::wstring_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

void fill(HDC dc, const RECT& r, const layout::Rgb& color) {
    const GdiHandle<HBRUSH> brush(CreateSolidBrush(colorOf(color)));
    FillRect(dc, &r, brush.get());
}

}  // namespace

TipWindow::~TipWindow() {
    if (hwnd_ != nullptr) {
        // Cleared first, so that messages sent during DestroyWindow find no object and fall
        // through to DefWindowProcW.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool TipWindow::prepare(HWND owner, int scale) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (hwnd_ == nullptr) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        if (!GetClassInfoExW(instance, win32ids::kTipClass, &windowClass)) {
            windowClass.lpfnWndProc = &TipWindow::procedure;
            windowClass.hInstance = instance;
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = win32ids::kTipClass;
            RegisterClassExW(&windowClass);
        }
        hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                win32ids::kTipClass, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                                instance, nullptr);
        if (hwnd_ == nullptr) {
            return false;
        }
        // Messages sent while CreateWindowExW runs arrive before this pointer is set, which is why
        // `procedure` checks `tip` for null.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    if (scale != scale_) {
        scale_ = scale;
        fonts_ = std::make_unique<CaptionFonts>(scale_);
    }
    return true;
}

// Covers the text alone: `paint` insets it on each side by edge plus padding, times the scale, so
// the caller's rectangle needs that room too.
SIZE TipWindow::measureText(HWND owner, const std::wstring& text, int scale) {
    if (!prepare(owner, scale)) {
        return SIZE{0, 0};
    }
    const std::vector<std::wstring_view> lines = linesOf(text);
    int width = 0;
    const WindowDc dc(hwnd_);
    for (const std::wstring_view line : lines) {
        width = std::max(width, static_cast<int>(fonts_->measure(dc.get(), line).cx));
    }
    return SIZE{width, static_cast<int>(lines.size()) * skin::kBalloon.lineHeight * scale_};
}

void TipWindow::show(HWND owner, const RECT& screen, const std::wstring& text, int scale) {
    if (!prepare(owner, scale)) {
        return;
    }
    text_ = text;
    SetWindowTextW(hwnd_, text_.c_str());
    SetWindowPos(hwnd_, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // New text in an unchanged rectangle would not by itself cause a repaint.
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TipWindow::hide() {
    if (hwnd_ != nullptr) {
        ShowWindow(hwnd_, SW_HIDE);
    }
}

LRESULT CALLBACK TipWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tip = reinterpret_cast<TipWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        // Claims the background is erased, since `paint` fills the whole client area; erasing
        // first would only flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (tip != nullptr) {
                tip->paint();
                return 0;
            }
            break;
        case WM_NCDESTROY:
            if (tip != nullptr) {
                // Windows destroys an owned window along with its owner. Forgetting the handle
                // lets `prepare` make a new one and keeps the destructor off a dead one.
                tip->hwnd_ = nullptr;
            }
            break;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TipWindow::paint() {
    const skin::Balloon& look = skin::kBalloon;
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT r{};
    GetClientRect(hwnd_, &r);
    // The edge: a light bronze line outside, a dark lip inside it, each
    // half the edge's width.
    const int line = std::max(1, look.edge / 2) * scale_;
    fill(dc, r, look.edgeLight);
    InflateRect(&r, -line, -line);
    fill(dc, r, look.edgeDark);
    // Insets by the rest of the edge, so rounding loses nothing: an edge of 3 at scale 2 gives 2
    // light and 4 dark pixels, 6 in all.
    InflateRect(&r, -(look.edge * scale_ - line), -(look.edge * scale_ - line));
    fill(dc, r, look.fill);
    if (fonts_) {
        RECT box{r.left + look.padding * scale_, r.top + look.padding * scale_,
                 r.right - look.padding * scale_, 0};
        for (const std::wstring_view text : linesOf(text_)) {
            box.bottom = box.top + look.lineHeight * scale_;
            fonts_->drawLeft(dc, box, text, colorOf(look.text));
            box.top = box.bottom;
        }
    }
    EndPaint(hwnd_, &ps);
}
