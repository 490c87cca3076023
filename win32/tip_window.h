#pragma once

#include <windows.h>

#include <memory>
#include <string>

class CaptionFonts;

// The window's one balloon, a small window of its own beside the main one:
// what a click would do, or what a copy or a paste did. Painted in the
// skin's balloon colours with cream text in the label font; it never takes
// the mouse or the activation, and its window text is what it says, for
// screen readers. Where it goes is the window model's to say.
class TipWindow {
public:
    TipWindow() = default;
    ~TipWindow();
    TipWindow(const TipWindow&) = delete;
    TipWindow& operator=(const TipWindow&) = delete;

    // The block `text` (lines split by '\n') takes at `scale`, in device
    // pixels: its widest line, and its lines' height.
    SIZE measureText(HWND owner, const std::wstring& text, int scale);
    // Shows `text` filling `screen` (screen coordinates).
    void show(HWND owner, const RECT& screen, const std::wstring& text, int scale);
    void hide();
    bool visible() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE; }
    const std::wstring& text() const { return text_; }

private:
    // Makes the window and the fonts for `scale` if need be; false when
    // Windows refused the window.
    bool prepare(HWND owner, int scale);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND hwnd_ = nullptr;
    std::wstring text_;
    int scale_ = 0;
    std::unique_ptr<CaptionFonts> fonts_;
};
