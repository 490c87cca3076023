#pragma once

#include <windows.h>

#include <string>

#include "planning/layout.h"

class SkinnedWindow;

// A picture button: an owner-drawn BUTTON child whose window text is its
// accessible name, showing its idle face, or its highlighted face while the
// pointer is over it or it is held down. Windows' own button does the rest:
// a click on release inside it, Space, focus. A face larger than the button
// (the notice's OK) spills over its edges, but only the button's own area
// takes the mouse.
class PictureButton {
public:
    PictureButton(SkinnedWindow& window, int id, layout::Rect area, std::wstring idleFace,
                  std::wstring hotFace, std::wstring name);
    PictureButton(const PictureButton&) = delete;
    PictureButton& operator=(const PictureButton&) = delete;

    // Makes the button window where it belongs at the window's scale; the
    // window must exist.
    void create();
    // Puts it where it belongs at the window's scale.
    void place();
    void draw(const DRAWITEMSTRUCT& item) const;

    HWND hwnd() const { return hwnd_; }
    int id() const { return id_; }
    // Its area in design pixels, without the spill.
    const layout::Rect& area() const { return area_; }

private:
    // Where the button's window goes at the window's scale, spill included.
    RECT placement() const;
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool inArea(POINT client) const;
    void setHot(bool hot);

    SkinnedWindow& window_;
    int id_;
    layout::Rect area_;
    std::wstring idleFace_;
    std::wstring hotFace_;
    std::wstring name_;
    RECT spill_{};  // design pixels beyond the area on each side
    HWND hwnd_ = nullptr;
    WNDPROC buttonProcedure_ = nullptr;
    bool hot_ = false;
};
