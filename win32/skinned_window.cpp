/*
 * Gives a window its picture, outline, scale, dragging and keyboard focus, and leaves its contents
 * to the derived class. create() makes the window and its children at the scale that fits, and
 * applyScale() then loads the picture, cuts the outline and lets the derived class adjust.
 * Messages come in through procedure(), which finds the object in the window's user data and calls
 * the virtual handle(). The focus ring is not a window of its own: the face and each owner-drawn
 * child paint the part that falls on them, all from focusCues_ and the focused button.
 */
#include "skinned_window.h"

#include <algorithm>
#include <utility>

#include "gdi_handle.h"
#include "outline.h"
#include "picture.h"
#include "picture_button.h"
#include "picture_store.h"
#include "planning/skin.h"
#include "startup_trace.h"

namespace {

constexpr COLORREF kRingColor = RGB(skin::kFocusRing.r, skin::kFocusRing.g, skin::kFocusRing.b);

// Turns edges into position and size: a work area from (1920, 0) to (3840, 1040) becomes {1920, 0,
// 1920, 1040}.
layout::Rect workAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    const RECT& r = info.rcWork;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The ratio is taken to 96 dpi, so 144 dpi asks for 1.5 and 192 dpi for 2;
// layout::nearestWholeScale() makes a whole number of it.
int wantedScale(UINT dpi) {
    return layout::nearestWholeScale(static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI);
}

}  // namespace

SkinnedWindow::SkinnedWindow(PictureStore& pictures, Design design)
    : pictures_(pictures), design_(std::move(design)) {}

SkinnedWindow::~SkinnedWindow() {
    if (hwnd_ != nullptr) {
        // The object is going: the window must not call back into it.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(hwnd_, nullptr));
    }
}

// Unlike the destructor, this leaves the user data in place, so the messages of the destruction
// still reach the derived handle(). WM_NCDESTROY then clears hwnd_, and the base destructor finds
// nothing left to destroy.
void SkinnedWindow::destroyWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool SkinnedWindow::create(HWND owner, const std::wstring& title, DWORD style, HICON icon,
                           HICON smallIcon) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // The class is registered by the first window that needs it; a later one with the same class
    // name reuses it, with the icons given then.
    if (!GetClassInfoExW(instance, design_.className, &windowClass)) {
        windowClass.lpfnWndProc = &SkinnedWindow::procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = icon;
        windowClass.hIconSm = smallIcon;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = design_.className;
        if (RegisterClassExW(&windowClass) == 0) {
            return false;
        }
    }
    // Shown in the task bar, also when it has an owner.
    CreateWindowExW(WS_EX_APPWINDOW, design_.className, title.c_str(), style | WS_CLIPCHILDREN, 0,
                    0, design_.size.width, design_.size.height, owner, nullptr, instance, this);
    // procedure() has set hwnd_ during WM_NCCREATE, from the `this` passed as the creation
    // parameter. If creation fails after that, WM_NCDESTROY sets it back to null, so this test
    // covers both cases.
    if (hwnd_ == nullptr) {
        return false;
    }
    startupMark("window");

    // On the owner's screen, or the primary one, at that screen's scale.
    const HWND anchor = owner != nullptr ? owner : hwnd_;
    const layout::Placement placement =
        layout::fitOnScreen(wantedScale(GetDpiForWindow(anchor)), design_.size,
                            workAreaOf(MonitorFromWindow(anchor, MONITOR_DEFAULTTOPRIMARY)));
    // Each child is made where it belongs at that scale: under Wine every
    // move of a window is a trip to the wineserver.
    scale_ = placement.scale;
    createChildren();
    // Recorded before applyScale(), which therefore finds childrenPlaced() true and does not place
    // the buttons a second time.
    placedScale_ = scale_;
    startupMark("children");
    SetWindowPos(hwnd_, nullptr, placement.frame.x, placement.frame.y, placement.frame.width,
                 placement.frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
    applyScale(placement.scale);
    return true;
}

void SkinnedWindow::placeAt(const layout::Rect& frame, int scale) {
    SetWindowPos(hwnd_, nullptr, frame.x, frame.y, frame.width, frame.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A plain move keeps picture and outline; they are made anew only for another scale, or when
    // no background could be loaded so far.
    if (scale != scale_ || background_ == nullptr) {
        applyScale(scale);
    }
}

// Right and bottom are scaled as edges: {10, 4, 20, 6} at scale 3 becomes left 30, top 12, right
// 90, bottom 30.
RECT SkinnedWindow::scaled(const layout::Rect& r) const {
    return RECT{r.x * scale_, r.y * scale_, (r.x + r.width) * scale_, (r.y + r.height) * scale_};
}

// scale_ has to be set first, since the picture lookup, scaled() and scaleChanged() all work from
// it. placedScale_ follows only at the end, because childrenPlaced() compares the two to tell
// whether the children still have to move.
void SkinnedWindow::applyScale(int scale) {
    scale_ = scale;
    background_ = pictures_.get(design_.picture, scale_);
    startupMark("background");
    if (background_ != nullptr) {
        // The window owns the region from here on.
        SetWindowRgn(hwnd_, outlineRegion(*background_).release(), TRUE);
    }
    startupMark("outline");
    scaleChanged();
    startupMark("placed");
    if (!childrenPlaced()) {
        for (PictureButton* button : tabOrder_) {
            button->place();
        }
    }
    placedScale_ = scale_;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Binds the window to its object at WM_NCCREATE. Messages that arrive before that, or after the
// user data was cleared, find no object and get Windows' default treatment.
LRESULT CALLBACK SkinnedWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<SkinnedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<SkinnedWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The last message a window gets: both links are cut here, so hwnd_ does not go on naming a
    // window that is gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return window->handle(message, wParam, lParam);
}

LRESULT SkinnedWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST: {
            // The whole window is its title bar: a press anywhere that is
            // not a button starts Windows' own move, exact to the pixel.
            const LRESULT hit = DefWindowProcW(hwnd_, message, wParam, lParam);
            // Button windows are hit-tested on their own, so they still get their clicks.
            return hit == HTCLIENT ? HTCAPTION : hit;
        }
        // As the client area reports itself as a caption, presses arrive as non-client messages.
        // DefWindowProcW must still see this one, for it starts the move.
        case WM_NCLBUTTONDOWN: mousePressed(); break;
        case WM_NCLBUTTONDBLCLK:
            // A second quick press drags like the first; the window has
            // nothing to maximise.
            if (wParam == HTCAPTION) {
                mousePressed();
                return DefWindowProcW(hwnd_, WM_NCLBUTTONDOWN, wParam, lParam);
            }
            break;
        // Reports the background as erased: paintFace() draws the picture over it anyway, and
        // erasing first would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: paint(); return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawItem(item);
            // For a menu item hwndItem holds the menu and not a window, so there is no position to
            // map and no ring to draw.
            if (item.CtlType == ODT_MENU) {
                return TRUE;
            }
            POINT origin{0, 0};
            MapWindowPoints(item.hwndItem, hwnd_, &origin, 1);
            paintFocusRing(item.hDC, origin);
            return TRUE;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                clicked(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_KEYDOWN:
            // Bit 30 tells that the key was already down before this message, which makes it an
            // autorepeat.
            if (keyDown(wParam, (lParam & (1 << 30)) != 0)) {
                return 0;
            }
            break;
        case WM_KEYUP: keyUp(wParam); break;
        case WM_ACTIVATE:
            // Windows gives the focus to the window itself on activation;
            // a button that had it (before the notice, say) gets it back.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                focusBeforeDeactivation_ = IsChild(hwnd_, focus) ? focus : nullptr;
            } else if (focusBeforeDeactivation_ != nullptr &&
                       IsChild(hwnd_, focusBeforeDeactivation_)) {
                SetFocus(focusBeforeDeactivation_);
                // DefWindowProcW is left out here, as it would give the focus to the window itself
                // again.
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // Moved to a screen of another scale: Windows suggests where;
            // the size is ours, the largest whole scale that fits there.
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            const layout::Placement placement = layout::fitOnScreen(
                wantedScale(HIWORD(wParam)), design_.size,
                workAreaOf(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)));
            // Only the size is taken from the placement. Using its position as well would pull the
            // window away from where the user is dragging it.
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, placement.frame.width,
                         placement.frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
            applyScale(placement.scale);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void SkinnedWindow::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    std::vector<DrawnChild> children;
    // The flag is set while it is read, so the list is asked for once, at the first paint; later
    // paints draw the face alone.
    if (!std::exchange(firstPaintDone_, true)) {
        children = childrenOfFirstPaint();
    }
    if (children.empty()) {
        paintFace(dc);
    } else {
        // The paint's own DC leaves the children out; this one does not.
        const HDC whole = GetDCEx(hwnd_, nullptr, DCX_CACHE);
        // The face goes first, as the children are drawn over it in list order.
        paintFace(whole);
        for (const DrawnChild& child : children) {
            drawChild(whole, child);
        }
        ReleaseDC(hwnd_, whole);
        // Validating the children drops their pending paints; without it each would draw itself
        // once more right after this frame.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    }
    EndPaint(hwnd_, &ps);
}

void SkinnedWindow::paintFace(HDC dc) const {
    if (background_ != nullptr) {
        background_->copyTo(dc, 0, 0);
    }
    paintFocusRing(dc, POINT{0, 0});
}

void SkinnedWindow::drawChild(HDC dc, const DrawnChild& child) {
    if (child.hwnd == nullptr) {
        return;
    }
    // As the child's own paint would: its client area at its place, clipped
    // to it, then the focus ring over it, as WM_DRAWITEM does.
    RECT client{};
    GetClientRect(child.hwnd, &client);
    POINT origin{0, 0};
    MapWindowPoints(child.hwnd, hwnd_, &origin, 1);
    // Origin and clipping are changed for this child only; RestoreDC gives the next child the
    // window's own coordinates back.
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    // Clipped after the origin has moved, so in the child's coordinates: a child of 100 by 20 at
    // (40, 30) may draw on window pixels 40 to 140 across and 30 to 50 down.
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    DRAWITEMSTRUCT item{};
    item.CtlType = child.type;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(child.hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = child.hwnd;
    item.hDC = dc;
    item.rcItem = client;
    drawItem(item);
    paintFocusRing(dc, origin);
    RestoreDC(dc, saved);
}

bool SkinnedWindow::keyDown(WPARAM key, bool /*repeated*/) {
    switch (key) {
        case VK_ESCAPE: escape(); return true;
        case VK_TAB:
            showFocusCues(true);
            moveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
            return true;
        case VK_RETURN:
            showFocusCues(true);
            enter();
            return true;
        case VK_SPACE:
            // The focused button presses itself.
            showFocusCues(true);
            return false;
        default: return false;
    }
}

// Calls clicked() directly, without a WM_COMMAND; nothing happens when no button has the focus.
void SkinnedWindow::enter() {
    if (PictureButton* button = focusedButton()) {
        clicked(button->id());
    }
}

void SkinnedWindow::mousePressed() {
    showFocusCues(false);
}

// Searches tabOrder_ only: a button left out of setTabOrder() gets neither the ring nor Enter.
PictureButton* SkinnedWindow::focusedButton() const {
    const HWND focus = GetFocus();
    const auto found = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                    [focus](const PictureButton* b) { return b->hwnd() == focus; });
    return found != tabOrder_.end() ? *found : nullptr;
}

void SkinnedWindow::moveFocus(bool forward) {
    if (tabOrder_.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), focusedButton());
    std::ptrdiff_t next = 0;
    if (found == tabOrder_.end()) {
        next = forward ? 0 : count - 1;
    } else {
        // Stepping back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // going negative: of 4 buttons, back from 0 gives 3 % 4 = 3, and forward from 3 gives 4 %
        // 4 = 0.
        next = (found - tabOrder_.begin() + (forward ? 1 : count - 1)) % count;
    }
    SetFocus(tabOrder_[static_cast<std::size_t>(next)]->hwnd());
}

void SkinnedWindow::showFocusCues(bool shown) {
    if (focusCues_ == shown) {
        return;
    }
    focusCues_ = shown;
    if (PictureButton* button = focusedButton()) {
        invalidateRing(button->hwnd());
    }
}

// Either handle may be null or belong to another window, so only this window's own children are
// repainted: one to lose the ring, the other to gain it.
void SkinnedWindow::focusMoved(HWND from, HWND to) {
    if (!focusCues_) {
        return;
    }
    for (const HWND button : {from, to}) {
        if (button != nullptr && GetParent(button) == hwnd_) {
            invalidateRing(button);
        }
    }
}

void SkinnedWindow::invalidateRing(HWND button) {
    RECT ring{};
    GetWindowRect(button, &ring);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&ring), 2);
    // The ring lies outside the button, so the area grows by its width. It may cover neighbouring
    // controls, which is why the children are repainted too.
    InflateRect(&ring, skin::kFocusRingWidth * scale_, skin::kFocusRingWidth * scale_);
    RedrawWindow(hwnd_, &ring, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void SkinnedWindow::paintFocusRing(HDC dc, POINT origin) const {
    if (!focusCues_) {
        return;
    }
    const PictureButton* button = focusedButton();
    if (button == nullptr) {
        return;
    }
    // Around the button's area, over whatever lies there.
    const int s = skin::kFocusRingWidth * scale_;
    RECT ring = scaled(button->area());
    InflateRect(&ring, s, s);
    // Shifts the ring from window to control coordinates: an edge at 48 lies at 8 in a control
    // whose origin is 40. Parts outside the control are clipped by its DC.
    OffsetRect(&ring, -origin.x, -origin.y);
    const GdiHandle<HBRUSH> brush(CreateSolidBrush(kRingColor));
    // Top and bottom take the full width and the two sides fit between them, so the corners are
    // filled once.
    const RECT sides[] = {
        {ring.left, ring.top, ring.right, ring.top + s},
        {ring.left, ring.bottom - s, ring.right, ring.bottom},
        {ring.left, ring.top + s, ring.left + s, ring.bottom - s},
        {ring.right - s, ring.top + s, ring.right, ring.bottom - s},
    };
    for (const RECT& side : sides) {
        FillRect(dc, &side, brush.get());
    }
}
