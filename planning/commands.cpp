#include "planning/commands.h"

namespace planning {

std::optional<Command> commandFor(KeyChord chord) {
    if (chord.key == Key::Escape && !chord.ctrl) {
        return Command::Close;
    }
    if (!chord.ctrl) {
        return std::nullopt;
    }
    switch (chord.key) {
        case Key::Z: return chord.shift ? Command::Redo : Command::Undo;
        case Key::Y: return Command::Redo;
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
        case Command::Close: return "Esc";
    }
    return {};
}

}  // namespace planning
