#pragma once

// What the window says after a copy or a paste, in its own language. Shown
// in a balloon for kMessageTime, then gone.

#include <chrono>
#include <string>
#include <string_view>

#include "planning/build_code.h"
#include "planning/pad_layout.h"

namespace planning::messages {

inline constexpr std::chrono::milliseconds kMessageTime{4000};

// The summary and its build code are on the clipboard.
std::string copied();
// The summary went, but no code can carry a level past kMaxLevel.
std::string copiedWithoutCode();
// The clipboard would not take the text.
std::string copyFailed();
// The clipboard held no build; why.
std::string pasteFailed(CodeError error);
// The build now shown: its class and level.
std::string pasted(const Build& build);
// The build shown is the baseline now; its class and level as captioned.
std::string pinned(std::string_view className, std::string_view level);
std::string unpinned();
// The current build and the baseline traded places.
std::string swapped();

// The link to the build is on the clipboard, to be shared.
std::string linkCopied();

// To a screen reader: an undo or a redo and what it put back (an outcome
// sentence, speech.h), or that there was none to make.
std::string undone(std::string_view outcome);
std::string redone(std::string_view outcome);
std::string nothingToUndo();
std::string nothingToRedo();
// The difference view went on or off.
std::string differencesShown(bool shown);
// The target planner's plan was carried out: what it changed.
std::string targetsApplied(std::string_view outcome);

// The touch pad, to a screen reader.
std::string padTitle();
// The touch pad's keys: what each says, and the longer name a screen
// reader gives a key, which holds what it shows (WCAG 2.5.3):
// "职业技能一" for "技能一", "×10 连点十次" for "×10"; empty: the text.
std::string_view padKeyText(layout::PadKey key, bool pinned);
std::string_view padKeyName(layout::PadKey key);

// Where a browser keeps the page from the clipboard, the player copies or
// pastes by hand, in a text field of the page: what it says above it.
std::string copyByHand();
std::string pasteByHand();

}  // namespace planning::messages
