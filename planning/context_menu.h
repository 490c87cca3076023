#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/commands.h"

namespace planning {

// One line of the context menu. A command entry runs its command; a note
// names a gesture and what it does (it runs nothing and is never greyed);
// a separator divides groups.
struct MenuEntry {
    enum class Kind : std::uint8_t { Command, Note, Separator };

    Kind kind = Kind::Separator;
    std::optional<Command> command;  // for Kind::Command
    std::string text;                // "撤销", or a note's gesture: "Shift+点击"
    std::string shortcut;            // right-hand column: "Ctrl+Z", or a note's effect
    bool enabled = true;

    bool operator==(const MenuEntry&) const = default;
};

// What the right-click menu of the main window lists, in the window's
// language, top to bottom. An open list: other layers add their commands
// where they belong.
class ContextMenu {
public:
    // 撤销 and 重做, greyed where there is nothing to undo or redo; the
    // gestures; 关闭.
    static ContextMenu forSheet(bool canUndo, bool canRedo);

    const std::vector<MenuEntry>& entries() const& { return entries_; }
    // A menu made for one loop (`for (e : session.menu().entries())`)
    // hands its entries over rather than a reference that would dangle.
    std::vector<MenuEntry> entries() && { return std::move(entries_); }
    // The entry of `command`; null when the menu has none.
    const MenuEntry* find(Command command) const;
    // Adds `entry` right after the entry of `command` (at the end when the
    // menu has none).
    void insertAfter(Command command, MenuEntry entry);

private:
    std::vector<MenuEntry> entries_;
};

}  // namespace planning
