#pragma once

#include <windows.h>

#include <memory>
#include <string>

class CaptionFonts;

// A small skinned balloon beside the main window: what a click would do,
// or why a pasted text gives no build. Dark, with a bronze edge and cream
// text in the label font; it never takes the mouse or the activation, and
// its window text is what it says, for screen readers.
class TipWindow {
public:
    TipWindow() = default;
    ~TipWindow();
    TipWindow(const TipWindow&) = delete;
    TipWindow& operator=(const TipWindow&) = delete;

    // Shows `text` (lines split by '\n') just below `anchor` (screen
    // coordinates), or above it where the screen ends, at `scale`.
    void show(HWND owner, const RECT& anchor, const std::wstring& text, int scale);
    // Shows `text` centred on `point` (screen coordinates).
    void showCentred(HWND owner, POINT point, const std::wstring& text, int scale);
    void hide();
    bool visible() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE; }
    const std::wstring& text() const { return text_; }

private:
    // Makes the window if need be, sets the text and returns its size.
    SIZE prepare(HWND owner, const std::wstring& text, int scale);
    // Puts it at (x, y), moved inside the work area of the screen `nearby` is on.
    void place(int x, int y, SIZE size, const RECT& nearby);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND hwnd_ = nullptr;
    std::wstring text_;
    int scale_ = 0;
    std::unique_ptr<CaptionFonts> fonts_;
};
