#pragma once

#include <windows.h>

#include <optional>

#include "caption_fonts.h"
#include "planning/commands.h"
#include "planning/context_menu.h"

// The right-click menu in the window's skin: dark, cream text in the label
// font with the shortcuts in a second column, a bronze line between groups.
// Its items are owner-drawn, so the window it opens over hands it their
// WM_MEASUREITEM and WM_DRAWITEM while it runs.
class SkinnedMenu {
public:
    SkinnedMenu(planning::ContextMenu menu, int scale);

    // Shows the menu at `screen` (screen coordinates) over `owner` until an
    // entry is chosen or the menu is dismissed; the command chosen, if any.
    std::optional<planning::Command> run(HWND owner, POINT screen);

    void measureItem(MEASUREITEMSTRUCT& item) const;
    void drawItem(const DRAWITEMSTRUCT& item) const;

private:
    planning::ContextMenu menu_;
    int scale_;
    // Its own, so the menu is measured and drawn at the one scale it was
    // opened at.
    CaptionFonts fonts_;
    // Both columns as wide as their widest entry, in device pixels.
    int textWidth_ = 0;
    int shortcutWidth_ = 0;
};
