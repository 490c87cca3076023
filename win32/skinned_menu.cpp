/*
 * Runs a popup menu whose items are painted by the code here rather than by Windows. run()
 * measures both text columns, builds the native menu and then blocks in TrackPopupMenuEx. During
 * that call the owner window has to pass the menu's messages to measureItem() and drawItem(),
 * which find their entry through the index stored as item data. Both rely on the column widths
 * that run() has measured before.
 */
#include "skinned_menu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gdi_handle.h"
#include "planning/skin.h"
#include "text.h"
#include "window_dc.h"

namespace {

COLORREF colorOf(const layout::Rgb& c) {
    return RGB(c.r, c.g, c.b);
}

struct MenuDestroyer {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

}  // namespace

SkinnedMenu::SkinnedMenu(planning::ContextMenu menu, int scale)
    : menu_(std::move(menu)), scale_(scale), fonts_(scale) {}

std::optional<planning::Command> SkinnedMenu::run(HWND owner, POINT screen) {
    const auto& entries = menu_.entries();
    {
        const WindowDc dc(owner);
        for (const planning::MenuEntry& entry : entries) {
            textWidth_ = std::max(textWidth_,
                                  static_cast<int>(fonts_.measure(dc.get(), widen(entry.text)).cx));
            shortcutWidth_ =
                std::max(shortcutWidth_,
                         static_cast<int>(fonts_.measure(dc.get(), widen(entry.shortcut)).cx));
        }
    }

    // The menu does not delete its background brush: it must outlive the menu.
    const GdiHandle<HBRUSH> face(CreateSolidBrush(colorOf(skin::kMenu.face)));
    // Declared after the brush and so destroyed before it, on every way out of run().
    const MenuHandle popup(CreatePopupMenu());
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = face.get();
    SetMenuInfo(popup.get(), &info);
    // Drawn here, but with their texts kept, so keyboard users and screen
    // readers get them as from any menu: "撤销\tCtrl+Z".
    std::vector<std::wstring> texts;
    texts.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const planning::MenuEntry& entry = entries[i];
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
        item.dwItemData = i;
        // Identifiers start at 1 because 0 is what TrackPopupMenuEx returns when nothing was
        // chosen: entries[0] has identifier 1, and a result of 3 means entries[2].
        item.wID = static_cast<UINT>(i + 1);
        if (entry.kind == planning::MenuEntry::Kind::Separator) {
            item.fType = MFT_SEPARATOR | MFT_OWNERDRAW;
        } else {
            texts.push_back(widen(entry.text) +
                            (entry.shortcut.empty() ? L"" : L"\t" + widen(entry.shortcut)));
            item.fMask |= MIIM_STRING | MIIM_STATE;
            item.fType = MFT_OWNERDRAW;
            item.dwTypeData = texts.back().data();
            // A note is a line to read, not to choose (drawn in full colour).
            item.fState = entry.enabled && entry.kind == planning::MenuEntry::Kind::Command
                              ? MFS_ENABLED
                              : MFS_DISABLED;
        }
        InsertMenuItemW(popup.get(), static_cast<UINT>(i), TRUE, &item);
    }
    // With TPM_RETURNCMD the choice comes back as the return value, and the owner gets no
    // WM_COMMAND for it.
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x,
        screen.y, owner, nullptr));
    if (chosen < 1 || chosen > entries.size()) {
        return std::nullopt;
    }
    const planning::MenuEntry& entry = entries[chosen - 1];
    // Only an enabled command yields a result; a note or a separator counts as no choice.
    if (entry.kind != planning::MenuEntry::Kind::Command || !entry.enabled) {
        return std::nullopt;
    }
    return entry.command;
}

void SkinnedMenu::measureItem(MEASUREITEMSTRUCT& item) const {
    // The index comes from outside, so one beyond the entries leaves the structure as it was.
    if (item.itemData >= menu_.entries().size()) {
        return;
    }
    const bool separator =
        menu_.entries()[item.itemData].kind == planning::MenuEntry::Kind::Separator;
    const skin::Menu& look = skin::kMenu;
    item.itemHeight =
        static_cast<UINT>((separator ? look.separatorHeight : look.itemHeight) * scale_);
    // The two text widths are already in device pixels; only the paddings and the gap are design
    // pixels and need the scale.
    item.itemWidth =
        static_cast<UINT>(textWidth_ + shortcutWidth_ +
                          (look.paddingLeft + look.paddingRight + look.columnGap) * scale_);
}

void SkinnedMenu::drawItem(const DRAWITEMSTRUCT& item) const {
    if (item.itemData >= menu_.entries().size()) {
        return;
    }
    const planning::MenuEntry& entry = menu_.entries()[item.itemData];
    const skin::Menu& look = skin::kMenu;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const GdiHandle<HBRUSH> face(
        CreateSolidBrush(colorOf(selected ? look.selectedFace : look.face)));
    FillRect(item.hDC, &item.rcItem, face.get());
    if (entry.kind == planning::MenuEntry::Kind::Separator) {
        // The line starts at the middle and is one design pixel thick: for an item from 10 to 20
        // at scale 2 it covers 15 to 17.
        const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
        const RECT line{item.rcItem.left + look.paddingLeft * scale_, middle,
                        item.rcItem.right - look.paddingRight * scale_, middle + scale_};
        const GdiHandle<HBRUSH> separator(CreateSolidBrush(colorOf(look.separator)));
        FillRect(item.hDC, &line, separator.get());
        return;
    }
    // The order decides: a note keeps its own colour although run() disabled it, and a disabled
    // command stays greyed even while selected.
    const layout::Rgb& color = entry.kind == planning::MenuEntry::Kind::Note ? look.note
                               : !entry.enabled                              ? look.greyed
                               : selected                                    ? look.selectedText
                                                                             : look.text;
    RECT text = item.rcItem;
    text.left += look.paddingLeft * scale_;
    fonts_.drawLeft(item.hDC, text, widen(entry.text), colorOf(color));
    // The second column starts after the widest text, not after this one, so that the shortcuts of
    // all items line up.
    text.left += textWidth_ + look.columnGap * scale_;
    fonts_.drawLeft(item.hDC, text, widen(entry.shortcut), colorOf(color));
}
