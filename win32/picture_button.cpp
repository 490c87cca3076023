/*
 * Runs a button with picture faces on top of Windows' owner-drawn BUTTON. Creating it reroutes the
 * child's messages to this object, which reports presses, keys, focus and hover to the owning
 * window and hands most messages on to the original button procedure. A hover change invalidates
 * the child, and drawing then composes the face over the window's background. Geometry is kept in
 * design pixels and multiplied by the window's scale on use. The child holds a plain pointer to
 * this object, so the object must stay at its address while the child exists.
 */
#include "picture_button.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "gdi_handle.h"
#include "memory_dc.h"
#include "picture.h"
#include "picture_store.h"
#include "skinned_window.h"

PictureButton::PictureButton(SkinnedWindow& window, int id, layout::Rect area,
                             std::wstring idleFace, std::wstring hotFace, std::wstring name)
    : window_(window),
      id_(id),
      area_(area),
      idleFace_(std::move(idleFace)),
      hotFace_(std::move(hotFace)),
      name_(std::move(name)) {
    // The larger of the two faces, centred on the area, decides the spill.
    int faceWidth = area_.width;
    // Faces are measured at scale 1, which is design pixels; a face that can't be had leaves the
    // area's own size.
    int faceHeight = area_.height;
    for (const std::wstring* face : {&idleFace_, &hotFace_}) {
        if (const Picture* picture = window_.pictures().get(*face, 1)) {
            faceWidth = std::max(faceWidth, picture->width());
            faceHeight = std::max(faceHeight, picture->height());
        }
    }
    const int spillX = faceWidth - area_.width;
    const int spillY = faceHeight - area_.height;
    // An odd pixel goes to the right or bottom: a 75 wide face on a 60 wide area spills 15, 7 on
    // the left and 8 on the right. Starting from the area's size keeps the spill from going
    // negative.
    spill_ = {spillX / 2, spillY / 2, spillX - spillX / 2, spillY - spillY / 2};
}

void PictureButton::create() {
    const RECT r = placement();
    hwnd_ = CreateWindowExW(
        0, L"BUTTON", name_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, r.left,
        r.top, r.right - r.left, r.bottom - r.top, window_.hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) {
        return;
    }
    // Windows' button keeps its behaviour; the few messages it needs
    // changed come here first.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The object pointer is stored first, so the new procedure finds it from its first message.
    // The procedure returned here is the one later messages are passed on to.
    buttonProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureButton::procedure)));
}

// For an area at x 100, 60 wide, with spills of 7 and 8 at scale 2, left is 186 and right is 186 +
// 75 * 2 = 336.
RECT PictureButton::placement() const {
    const int s = window_.scale();
    const int left = (area_.x - spill_.left) * s;
    const int top = (area_.y - spill_.top) * s;
    return RECT{left, top, left + (spill_.left + area_.width + spill_.right) * s,
                top + (spill_.top + area_.height + spill_.bottom) * s};
}

void PictureButton::place() {
    const RECT r = placement();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Client coordinates start at the spill's corner, and the far edges are excluded: a spill of 7 and
// a width of 60 at scale 2 accept x from 14 to 133.
bool PictureButton::inArea(POINT client) const {
    const int s = window_.scale();
    const int left = spill_.left * s;
    const int top = spill_.top * s;
    return client.x >= left && client.y >= top && client.x < left + area_.width * s &&
           client.y < top + area_.height * s;
}

void PictureButton::setHot(bool hot) {
    // Mouse moves arrive in streams; this check makes the window hear of each change once.
    if (hot_ == hot) {
        return;
    }
    hot_ = hot;
    if (hot_) {
        // Windows drops a leave request once it has been answered, so each entry asks again;
        // without it the button would stay lit after the pointer left.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
    }
    // No erasing is needed, since draw covers the whole rectangle.
    InvalidateRect(hwnd_, nullptr, FALSE);
    window_.hoverChanged(id_, hot_);
}

LRESULT CALLBACK PictureButton::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = reinterpret_cast<PictureButton*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (button == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return button->handle(message, wParam, lParam);
}

LRESULT PictureButton::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST: {
            // The spill belongs to the window behind: a press there drags.
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Hit tests come in screen coordinates, unlike mouse moves, which are already relative
            // to the client area.
            ScreenToClient(hwnd_, &point);
            if (!inArea(point)) {
                return HTTRANSPARENT;
            }
            break;
        }
        // Returning TRUE ends the cursor handling, so the class cursor isn't put back.
        case WM_SETCURSOR: SetCursor(LoadCursorW(nullptr, IDC_HAND)); return TRUE;
        // While the button is held it has the mouse capture, so moves outside the area arrive here
        // too and turn the hover off.
        case WM_MOUSEMOVE: setHot(inArea(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})); break;
        case WM_MOUSELEAVE: setHot(false); break;
        case WM_LBUTTONDBLCLK:
            // An owner-drawn button turns a second quick click into a
            // double-click notice instead of a click; every click counts.
            message = WM_LBUTTONDOWN;
            [[fallthrough]];
        case WM_LBUTTONDOWN: {
            // Told before the focus moves, so the window knows of the press when focusMoved
            // arrives from inside the call below.
            window_.mousePressed();
            // Windows' button takes the focus and the mouse here.
            const LRESULT result =
                CallWindowProcW(buttonProcedure_, hwnd_, message, wParam, lParam);
            window_.buttonDown(id_);
            return result;
        }
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture, null when it is simply released. An
            // ordinary release therefore reports buttonUp first and then captureLost, as Windows'
            // button lets go.
            if (reinterpret_cast<HWND>(lParam) != hwnd_) {
                window_.captureLost(id_);
            }
            break;
        case WM_LBUTTONUP:
            // Before Windows' button reports the click.
            window_.buttonUp(id_);
            break;
        case WM_KEYDOWN:
            // Bit 30 is set when the key was already down, which marks a repeat. A key the window
            // takes never reaches Windows' button.
            if (window_.keyDown(wParam, (lParam & (1 << 30)) != 0)) {
                return 0;
            }
            break;
        case WM_KEYUP: window_.keyUp(wParam); break;
        case WM_CHAR:
            // Taken as key presses already.
            if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
                return 0;
            }
            break;
        // wParam names the other window, the one losing focus here and the one gaining it below,
        // so both cases pass old first, new second; it can be null.
        case WM_SETFOCUS: window_.focusMoved(reinterpret_cast<HWND>(wParam), hwnd_); break;
        case WM_KILLFOCUS: window_.focusMoved(hwnd_, reinterpret_cast<HWND>(wParam)); break;
        case WM_NCDESTROY: {
            // This is the child's last message. The original procedure is put back and hwnd_
            // cleared before it runs, so this case returns directly instead of reaching the shared
            // call below, which uses hwnd_.
            const WNDPROC procedure = buttonProcedure_;
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
            SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
            const HWND hwnd = std::exchange(hwnd_, nullptr);
            return CallWindowProcW(procedure, hwnd, message, wParam, lParam);
        }
        default: break;
    }
    return CallWindowProcW(buttonProcedure_, hwnd_, message, wParam, lParam);
}

void PictureButton::draw(const DRAWITEMSTRUCT& item) const {
    // Lit when the window says so or while Windows' button is held down, including by Space.
    const bool hot = window_.lit(id_, hot_) || (item.itemState & ODS_SELECTED) != 0;
    const Picture* face = window_.pictures().get(hot ? hotFace_ : idleFace_, window_.scale());
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;

    // Drawn off screen and copied in one go, so hovering never flickers:
    // the window's picture under the button, then the face through its
    // alpha channel.
    GdiHandle<HBITMAP> buffer(CreateCompatibleBitmap(item.hDC, width, height));
    // Declared after the buffer, so it is destroyed first and the bitmap is deselected before
    // being deleted.
    MemoryDc dc(item.hDC, buffer.get());
    // The child's corner in the window's client area picks the part of the background that lies
    // under it.
    POINT origin{0, 0};
    MapWindowPoints(hwnd_, window_.hwnd(), &origin, 1);
    if (const Picture* background = window_.background()) {
        background->copyPartTo(dc.get(), 0, 0,
                               RECT{origin.x, origin.y, origin.x + width, origin.y + height});
    }
    if (face != nullptr) {
        face->blendTo(dc.get(), (width - face->width()) / 2, (height - face->height()) / 2);
    }
    BitBlt(item.hDC, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
}
