#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "planning/batch.h"
#include "sheet/operation.h"

namespace planning {

// What the window does beside rule clicks, from a key or the context menu.
// Pin makes the build as it stands the baseline others are compared with
// (again, while pinned: a new baseline); Unpin drops it; TogglePin is the
// key that does one or the other; Swap trades the current build and the
// baseline; ToggleDifferences shows each differing value's difference to
// the baseline in its place, or the value again.
enum class Command : std::uint8_t {
    Undo,
    Redo,
    Copy,
    Paste,
    Close,
    Pin,
    Unpin,
    TogglePin,
    Swap,
    ToggleDifferences,
    Targets,
};

// A key as both front ends name it, with the modifiers held. Keys that do
// nothing here are Other.
enum class Key : std::uint8_t { Z, Y, C, V, Escape, Plus, Equal, Minus, Other, B, D, T, Enter };

struct KeyChord {
    Key key = Key::Other;
    bool ctrl = false;
    bool shift = false;
};

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+C copies the build,
// Ctrl+V pastes one, Esc closes; Ctrl+B pins the build as the baseline or,
// pinned, unpins; Ctrl+Shift+B swaps it with the baseline; Ctrl+D switches
// the differences on and off; Ctrl+T opens the target planner.
std::optional<Command> commandFor(KeyChord chord);

// `+` (or `=`, the same key without Shift) and `-` on a row whose button has
// the focus act like the row's buttons; nothing with Ctrl held, which is
// for the commands.
std::optional<sheet::Operation> rowKeyOperation(KeyChord chord, const Row& row);

// The shortcut as the menu shows it: "Ctrl+Z".
std::string_view shortcutText(Command command);

}  // namespace planning
