#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "planning/layout.h"

class CaptionFonts;

// One label of the main window: an owner-drawn STATIC child whose window
// text is its caption at all times, so the caption is the state, as
// screen readers and test drivers read it. A copy is kept beside it: under
// Wine every read or write of a window's text is a trip to the wineserver. It lets the mouse
// through to the window (a press on it drags), and draws its caption centred in the label font and
// colour on black.
class CaptionLabel {
public:
    explicit CaptionLabel(const layout::LabelSpec& spec);

    // Made with the caption set so far (the designed one if none), where
    // it belongs at `scale`.
    void create(HWND parent, int id, int scale);
    void place(int scale) const;
    void draw(const DRAWITEMSTRUCT& item, const CaptionFonts& fonts) const;

    // UTF-8, as the rules read and write captions. Setting the caption the
    // label shows already does nothing.
    std::string caption() const;
    void setCaption(std::string_view caption);
    // The colour its caption is drawn in (against a pinned build, the
    // comparison's); repainted only when it changes.
    void setColour(layout::Rgb colour);

    HWND hwnd() const { return hwnd_; }
    const layout::LabelSpec& spec() const { return *spec_; }

private:
    const layout::LabelSpec* spec_;
    std::wstring text_;
    layout::Rgb colour_;
    HWND hwnd_ = nullptr;
};
