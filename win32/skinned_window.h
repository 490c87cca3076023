#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "planning/layout.h"
#include "planning/window_fit.h"

class Picture;
class PictureButton;
class PictureStore;

// The skin both windows share: a frameless window whose whole look is one
// picture drawn from its top-left corner, whose outline is cut from that
// picture (every pure-white pixel and everything beyond it), which opens
// centred on its screen at the largest whole scale that fits, is dragged
// from anywhere that is not a button, and closes on Esc.
//
// It also keeps all keyboard handling of the window in one place: the
// buttons hand their keys up here. Tab and Shift+Tab step through the
// buttons in the window's own order (Windows would use the stacking order),
// and the focused button wears a cream ring once the keyboard is in use.
class SkinnedWindow {
public:
    SkinnedWindow(const SkinnedWindow&) = delete;
    SkinnedWindow& operator=(const SkinnedWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Device pixels per design pixel.
    int scale() const { return scale_; }
    PictureStore& pictures() const { return pictures_; }
    const Picture* background() const { return background_; }

    // A key pressed in the window or on one of its buttons (`repeated`: the
    // key's own autorepeat); true when the window took it.
    virtual bool keyDown(WPARAM key, bool repeated);
    // A key let go of in the window or on one of its buttons.
    virtual void keyUp(WPARAM /*key*/) {}
    // A mouse press anywhere on the window: the focus ring hides.
    virtual void mousePressed();
    // The pointer came onto a button or left it.
    virtual void hoverChanged(int /*id*/, bool /*hot*/) {}
    // Whether a button shows its lit face; by default while the pointer
    // is on it (`hot`).
    virtual bool lit(int /*id*/, bool hot) const { return hot; }
    // The left mouse button went down on a button, or came up.
    virtual void buttonDown(int /*id*/) {}
    virtual void buttonUp(int /*id*/) {}
    // A button lost the mouse without a release on it (another window took
    // it, the focus went elsewhere).
    virtual void captureLost(int /*id*/) {}
    // A button gained or lost the keyboard focus.
    void focusMoved(HWND from, HWND to);
    // The part of the focus ring that falls in a control at `origin` (its
    // top-left corner in the window), drawn over what the control drew.
    void paintFocusRing(HDC dc, POINT origin) const;

    // A button was clicked (by mouse release, Space or Enter).
    virtual void clicked(int id) = 0;

protected:
    struct Design {
        const wchar_t* className;
        std::wstring picture;  // the background's name in the picture store
        layout::Size size;     // the window at 1x
    };

    SkinnedWindow(PictureStore& pictures, Design design);
    virtual ~SkinnedWindow();

    // Creates the window, hidden, centred on its owner's screen (or the
    // primary one) at the scale that fits; false when Windows refused.
    bool create(HWND owner, const std::wstring& title, DWORD style, HICON icon, HICON smallIcon);
    // The buttons Tab and Shift+Tab step through, in order.
    void setTabOrder(std::vector<PictureButton*> buttons) { tabOrder_ = std::move(buttons); }

    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once the window exists: create the child controls.
    virtual void createChildren() = 0;
    // The scale changed (at creation, or on a move to another screen):
    // place the children and make whatever depends on the scale anew.
    virtual void scaleChanged() = 0;
    virtual void drawItem(const DRAWITEMSTRUCT& item) = 0;
    // An owner-drawn child, as WM_DRAWITEM names its kind (ODT_BUTTON,
    // ODT_STATIC).
    struct DrawnChild {
        HWND hwnd;
        UINT type;
    };
    // The children the window's first paint draws itself, bottom of the
    // stack first. When there are any, every child is then marked drawn in
    // one call, so the list must hold them all. Under Wine each window's
    // own paint costs several trips to the wineserver, and the first frame
    // would be one paint per child. Later changes paint only the child that
    // changed. None by default: the children paint themselves.
    virtual std::vector<DrawnChild> childrenOfFirstPaint() const { return {}; }
    virtual void escape() = 0;
    // Enter: presses the focused button.
    virtual void enter();

    // Moves the window to `frame` (device pixels) at `scale`: a window that
    // opens beside another rather than centred.
    void placeAt(const layout::Rect& frame, int scale);
    // `r` (design pixels) in device pixels.
    RECT scaled(const layout::Rect& r) const;
    // Whether the children already stand where the current scale puts them
    // (they were made there): scaleChanged() need not move them.
    bool childrenPlaced() const { return placedScale_ == scale_; }
    void showFocusCues(bool shown);
    // For a derived window's destructor: the window goes while the object
    // is still whole.
    void destroyWindow();

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void applyScale(int scale);
    void paint();
    void paintFace(HDC dc) const;
    void drawChild(HDC dc, const DrawnChild& child);
    void moveFocus(bool forward);
    PictureButton* focusedButton() const;
    void invalidateRing(HWND button);

    PictureStore& pictures_;
    Design design_;
    HWND hwnd_ = nullptr;
    int scale_ = 1;
    // The scale the children were made or last moved at; 0 before.
    int placedScale_ = 0;
    const Picture* background_ = nullptr;
    std::vector<PictureButton*> tabOrder_;
    bool focusCues_ = false;
    bool firstPaintDone_ = false;
    HWND focusBeforeDeactivation_ = nullptr;
};
