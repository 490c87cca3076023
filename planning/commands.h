#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "planning/batch.h"
#include "sheet/operation.h"

namespace planning {

// What the window does beside rule clicks, from a key or the context menu.
enum class Command : std::uint8_t { Undo, Redo, Close };

// A key as both front ends name it, with the modifiers held. Keys that do
// nothing here are Other.
enum class Key : std::uint8_t { Z, Y, Escape, Plus, Equal, Minus, Other };

struct KeyChord {
    Key key = Key::Other;
    bool ctrl = false;
    bool shift = false;
};

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, Esc closes.
std::optional<Command> commandFor(KeyChord chord);

// `+` (or `=`, the same key without Shift) and `-` on a row whose button has
// the focus act like the row's buttons; nothing with Ctrl held, which is
// for the commands.
std::optional<sheet::Operation> rowKeyOperation(KeyChord chord, const Row& row);

// The shortcut as the menu shows it: "Ctrl+Z".
std::string_view shortcutText(Command command);

}  // namespace planning
