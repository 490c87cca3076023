// Keys onto commands and row clicks, and the context menu's entries.
#include <gtest/gtest.h>

#include "planning/batch.h"
#include "planning/commands.h"
#include "planning/context_menu.h"

namespace {

using planning::Command;
using planning::Key;
using planning::KeyChord;
using planning::MenuEntry;

// Checks the lookups that turn a key chord into a window command or a click on a row, and the menu
// that offers the same commands with their shortcuts. Both lookups return an empty optional for a
// chord they don't take. The menu is built from two flags, and its entries are then found by
// command or read in order.
TEST(Commands, KeysOntoCommands) {
    struct Case {
        KeyChord chord;
        std::optional<Command> command;
    };
    // A chord gives the key, then Ctrl, then Shift. Shift matters differently from key to key: it
    // turns Ctrl+Z into redo and Ctrl+B into swap, changes nothing for Ctrl+Y, and leaves Ctrl+V
    // and Ctrl+D without a command.
    const Case cases[] = {
        {{Key::Z, true, false}, Command::Undo},
        {{Key::Y, true, false}, Command::Redo},
        {{Key::Z, true, true}, Command::Redo},
        {{Key::Y, true, true}, Command::Redo},
        {{Key::Escape}, Command::Close},
        {{Key::Z}, std::nullopt},
        {{Key::Y, false, true}, std::nullopt},
        {{Key::Plus, true}, std::nullopt},
        {{Key::Other, true}, std::nullopt},
        {{Key::C, true, false}, Command::Copy},
        {{Key::V, true, false}, Command::Paste},
        {{Key::C}, std::nullopt},
        {{Key::V, true, true}, std::nullopt},
        {{Key::B, true, false}, Command::TogglePin},
        {{Key::B, true, true}, Command::Swap},
        {{Key::D, true, false}, Command::ToggleDifferences},
        {{Key::B}, std::nullopt},
        {{Key::D}, std::nullopt},
        {{Key::D, true, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planning::commandFor(c.chord), c.command)
            << static_cast<int>(c.chord.key) << " ctrl " << c.chord.ctrl << " shift "
            << c.chord.shift;
    }
}

TEST(Commands, PlusEqualsAndMinusClickTheFocusedRow) {
    // The expected values come from the row itself, so the checks don't depend on which operations
    // it holds.
    const planning::Row& strength = planning::kRows[1];
    // Plus is tried with Shift held because many keyboards type it as Shift and the equals key;
    // the bare equals key must raise as well.
    EXPECT_EQ(planning::rowKeyOperation({Key::Plus, false, true}, strength), strength.raise);
    EXPECT_EQ(planning::rowKeyOperation({Key::Equal}, strength), strength.raise);
    EXPECT_EQ(planning::rowKeyOperation({Key::Minus}, strength), strength.lower);
    // With Ctrl held, minus is no row click.
    EXPECT_EQ(planning::rowKeyOperation({Key::Minus, true}, strength), std::nullopt);
    EXPECT_EQ(planning::rowKeyOperation({Key::Z}, strength), std::nullopt);
}

TEST(ContextMenu, UndoAndRedoAreGreyedWhenThereIsNothingToTakeBackOrRedo) {
    struct Case {
        bool canUndo, canRedo;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        const auto menu = planning::ContextMenu::forSheet(c.canUndo, c.canRedo);
        // The assertion ends the test on a null pointer, before the next line reads through it.
        ASSERT_NE(menu.find(Command::Undo), nullptr);
        EXPECT_EQ(menu.find(Command::Undo)->enabled, c.canUndo);
        EXPECT_EQ(menu.find(Command::Redo)->enabled, c.canRedo);
        // Close, copy and paste stay enabled in all four combinations, as they don't depend on the
        // history.
        EXPECT_TRUE(menu.find(Command::Close)->enabled);
        EXPECT_TRUE(menu.find(Command::Copy)->enabled);
        EXPECT_TRUE(menu.find(Command::Paste)->enabled);
    }
}

TEST(ContextMenu, NamesEveryShortcutAndGestureInChinese) {
    const auto menu = planning::ContextMenu::forSheet(true, true);
    EXPECT_EQ(menu.find(Command::Undo)->text, "撤销");
    EXPECT_EQ(menu.find(Command::Undo)->shortcut, "Ctrl+Z");
    EXPECT_EQ(menu.find(Command::Redo)->text, "重做");
    EXPECT_EQ(menu.find(Command::Redo)->shortcut, "Ctrl+Y");
    EXPECT_EQ(menu.find(Command::Copy)->text, "复制");
    EXPECT_EQ(menu.find(Command::Copy)->shortcut, "Ctrl+C");
    EXPECT_EQ(menu.find(Command::Paste)->text, "粘贴");
    EXPECT_EQ(menu.find(Command::Paste)->shortcut, "Ctrl+V");
    EXPECT_EQ(menu.find(Command::Close)->text, "关闭");
    EXPECT_EQ(menu.find(Command::Close)->shortcut, "Esc");
    std::string notes;
    for (const MenuEntry& e : menu.entries()) {
        if (e.kind == MenuEntry::Kind::Note) {
            EXPECT_FALSE(e.command.has_value());
            // The space keeps the end of one note and the start of the next from joining into a
            // gesture that neither contains.
            notes += e.text + " ";
        }
    }
    // Only these words are required, in any note and any order, so the rest of the wording can
    // change freely.
    for (const char* gesture : {"按住", "Shift+点击", "Ctrl+点击", "滚轮"}) {
        EXPECT_NE(notes.find(gesture), std::string::npos) << gesture;
    }
    EXPECT_EQ(menu.entries().back().command, Command::Close);
}

TEST(ContextMenu, OtherLayersAddTheirEntriesWhereTheyBelong) {
    auto menu = planning::ContextMenu::forSheet(false, false);
    const MenuEntry extra{MenuEntry::Kind::Note, std::nullopt, "x", "y", true};
    menu.insertAfter(Command::Redo, extra);
    const auto& entries = menu.entries();
    // Redo's place is asserted first, since index 2 is the right place for the new entry only
    // while Redo stands at index 1.
    ASSERT_EQ(entries[1].command, Command::Redo);
    EXPECT_EQ(entries[2], extra);
}

}  // namespace
