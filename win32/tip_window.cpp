#include "tip_window.h"

#include <algorithm>
#include <vector>

#include "caption_fonts.h"
#include "control_ids.h"
#include "gdi_handle.h"
#include "planning/layout.h"
#include "window_dc.h"

namespace {

constexpr COLORREF kFace = RGB(16, 16, 16);
constexpr COLORREF kEdge = RGB(150, 112, 56);
constexpr COLORREF kText = RGB(layout::kCream.r, layout::kCream.g, layout::kCream.b);
// Design pixels: the edge, the space inside it, one line of text.
constexpr int kEdgeWidth = 1;
constexpr int kPaddingX = 5;
constexpr int kPaddingY = 3;
constexpr int kLineHeight = 14;
constexpr int kGap = 4;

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

}  // namespace

TipWindow::~TipWindow() {
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

SIZE TipWindow::prepare(HWND owner, const std::wstring& text, int scale) {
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
            return SIZE{0, 0};
        }
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    if (scale != scale_) {
        scale_ = scale;
        fonts_ = std::make_unique<CaptionFonts>(scale_);
    }
    text_ = text;
    SetWindowTextW(hwnd_, text_.c_str());

    const std::vector<std::wstring_view> lines = linesOf(text_);
    int textWidth = 0;
    const WindowDc dc(hwnd_);
    for (const std::wstring_view line : lines) {
        textWidth = std::max(textWidth, static_cast<int>(fonts_->measure(dc.get(), line).cx));
    }
    return SIZE{
        textWidth + 2 * (kEdgeWidth + kPaddingX) * scale_,
        (static_cast<int>(lines.size()) * kLineHeight + 2 * (kEdgeWidth + kPaddingY)) * scale_};
}

void TipWindow::place(int x, int y, SIZE size, const RECT& nearby) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&nearby, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    x = std::clamp(x, static_cast<int>(work.left),
                   std::max(static_cast<int>(work.left), static_cast<int>(work.right - size.cx)));
    y = std::clamp(y, static_cast<int>(work.top),
                   std::max(static_cast<int>(work.top), static_cast<int>(work.bottom - size.cy)));
    SetWindowPos(hwnd_, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TipWindow::show(HWND owner, const RECT& anchor, const std::wstring& text, int scale) {
    const SIZE size = prepare(owner, text, scale);
    if (hwnd_ == nullptr) {
        return;
    }
    // Below the anchor, or above it where the screen ends.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &monitor);
    int y = anchor.bottom + kGap * scale_;
    if (y + size.cy > monitor.rcWork.bottom) {
        y = anchor.top - kGap * scale_ - size.cy;
    }
    place(anchor.left, y, size, anchor);
}

void TipWindow::showCentred(HWND owner, POINT point, const std::wstring& text, int scale) {
    const SIZE size = prepare(owner, text, scale);
    if (hwnd_ == nullptr) {
        return;
    }
    const RECT nearby{point.x, point.y, point.x + 1, point.y + 1};
    place(point.x - size.cx / 2, point.y - size.cy / 2, size, nearby);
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
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (tip != nullptr) {
                tip->paint();
                return 0;
            }
            break;
        case WM_NCDESTROY:
            if (tip != nullptr) {
                tip->hwnd_ = nullptr;
            }
            break;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TipWindow::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const GdiHandle<HBRUSH> edge(CreateSolidBrush(kEdge));
    const GdiHandle<HBRUSH> face(CreateSolidBrush(kFace));
    FillRect(dc, &client, edge.get());
    RECT inside = client;
    InflateRect(&inside, -kEdgeWidth * scale_, -kEdgeWidth * scale_);
    FillRect(dc, &inside, face.get());
    if (fonts_) {
        RECT line{inside.left + kPaddingX * scale_, inside.top + kPaddingY * scale_,
                  inside.right - kPaddingX * scale_, 0};
        for (const std::wstring_view text : linesOf(text_)) {
            line.bottom = line.top + kLineHeight * scale_;
            fonts_->drawLeft(dc, line, text, kText);
            line.top = line.bottom;
        }
    }
    EndPaint(hwnd_, &ps);
}
