/*
 * The right-click menu is built as a flat list of entries held by value, which callers can then
 * search or extend by command. Both lookups take the first entry with the command.
 */
#include "planning/context_menu.h"

#include <algorithm>

namespace planning {

namespace {

MenuEntry commandEntry(Command command, std::string text, bool enabled) {
    return {MenuEntry::Kind::Command, command, std::move(text), std::string(shortcutText(command)),
            enabled};
}

MenuEntry note(std::string gesture, std::string effect) {
    return {MenuEntry::Kind::Note, std::nullopt, std::move(gesture), std::move(effect), true};
}

// A default MenuEntry is already a separator, with no command and no texts.
MenuEntry separator() {
    return {};
}

}  // namespace

ContextMenu ContextMenu::forSheet(bool canUndo, bool canRedo) {
    ContextMenu menu;
    menu.entries_ = {
        commandEntry(Command::Undo, "撤销", canUndo),
        commandEntry(Command::Redo, "重做", canRedo),
        separator(),
        note("按住 + 或 -", "连续点击"),
        note("Shift+点击", "点击十次"),
        note("Ctrl+点击", "加满或减到底"),
        note("滚轮", "向上加，向下减"),
        separator(),
        commandEntry(Command::Close, "关闭", true),
    };
    return menu;
}

const MenuEntry* ContextMenu::find(Command command) const {
    // An empty optional never equals a Command, so notes and separators are passed over.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [command](const MenuEntry& e) { return e.command == command; });
    // The pointer leads into the vector, so a later insertAfter may leave it dangling.
    return it == entries_.end() ? nullptr : &*it;
}

void ContextMenu::insertAfter(Command command, MenuEntry entry) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [command](const MenuEntry& e) { return e.command == command; });
    // end() must not be advanced, hence the test. Two entries inserted after the same command end
    // up in reverse order of insertion.
    entries_.insert(it == entries_.end() ? it : it + 1, std::move(entry));
}

}  // namespace planning
