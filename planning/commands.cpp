/*
 * Key chords are turned into commands or, on a focused row, into rule operations, by plain
 * switches that keep no state. Apart from Esc, commandFor answers only with Ctrl held and
 * rowKeyOperation only without it, so no chord yields both.
 */
#include "planning/commands.h"

namespace planning {

std::optional<Command> commandFor(KeyChord chord) {
    // Shift is not looked at, so Shift+Esc closes too; Ctrl+Esc goes on to the switch and yields
    // nothing.
    if (chord.key == Key::Escape && !chord.ctrl) {
        return Command::Close;
    }
    if (!chord.ctrl) {
        return std::nullopt;
    }
    switch (chord.key) {
        case Key::Z: return chord.shift ? Command::Redo : Command::Undo;
        case Key::Y: return Command::Redo;
        // The std::optional wrapper gives both arms a common type; a bare Command beside
        // std::nullopt would not compile.
        case Key::C: return chord.shift ? std::nullopt : std::optional(Command::Copy);
        case Key::V: return chord.shift ? std::nullopt : std::optional(Command::Paste);
        case Key::B: return chord.shift ? Command::Swap : Command::TogglePin;
        case Key::D: return chord.shift ? std::nullopt : std::optional(Command::ToggleDifferences);
        case Key::T: return chord.shift ? std::nullopt : std::optional(Command::Targets);
        default: return std::nullopt;
    }
}

std::optional<sheet::Operation> rowKeyOperation(KeyChord chord, const Row& row) {
    if (chord.ctrl) {
        return std::nullopt;
    }
    switch (chord.key) {
        case Key::Plus:
        case Key::Equal: return row.raise;
        case Key::Minus: return row.lower;
        default: return std::nullopt;
    }
}

std::string_view shortcutText(Command command) {
    switch (command) {
        case Command::Undo: return "Ctrl+Z";
        case Command::Redo: return "Ctrl+Y";
        case Command::Copy: return "Ctrl+C";
        case Command::Paste: return "Ctrl+V";
        case Command::Close: return "Esc";
        case Command::Pin:
        case Command::Unpin:
        case Command::TogglePin: return "Ctrl+B";
        case Command::Swap: return "Ctrl+Shift+B";
        case Command::ToggleDifferences: return "Ctrl+D";
        case Command::Targets: return "Ctrl+T";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace planning
