#pragma once

// The skin's colours and sizes beyond the two pictures: the context menu,
// the balloons and the focus ring, in design pixels. Every front end paints
// them from here, so the menu and balloons look alike everywhere.

#include "planning/layout.h"

namespace skin {

using layout::Rgb;

// Painted captions and the text on menus and balloons.
inline constexpr Rgb kCream = layout::kCream;
// The bars' near-black.
inline constexpr Rgb kBarFill{16, 16, 16};
// The bronze of the window's frame, light and dark.
inline constexpr Rgb kBronzeLight{160, 120, 60};
inline constexpr Rgb kBronzeDark{58, 40, 20};

// A balloon (a click's preview, a copy or paste message): near-black inside
// a bronze edge of a light line and a dark lip, cream lines of text.
struct Balloon {
    Rgb fill = kBarFill;
    Rgb edgeLight = kBronzeLight;
    Rgb edgeDark = kBronzeDark;
    Rgb text = kCream;
    int edge = 2;         // the light line and the dark lip inside it
    int padding = 4;      // between the edge and the text
    int lineHeight = 14;  // one line of text
    int gap = 2;          // between a balloon and the button it tells of
};
inline constexpr Balloon kBalloon{};

// The context menu: near-black like the bars, cream entries, the bronze
// frame; a chosen entry on dark bronze, greyed ones in a dim stone.
struct Menu {
    Rgb face = kBarFill;
    Rgb text = kCream;
    Rgb selectedFace{74, 59, 34};
    Rgb selectedText{255, 255, 255};
    Rgb greyed{95, 90, 76};
    Rgb note{168, 159, 128};  // the lines that name a gesture
    Rgb edge{138, 109, 59};
    Rgb separator{74, 63, 42};
    int edgeWidth = 1;
    int itemHeight = 18;
    int separatorHeight = 7;
    int paddingLeft = 12;
    int paddingRight = 16;
    int columnGap = 24;  // between an entry and its shortcut
};
inline constexpr Menu kMenu{};

// A value label that differs from the pinned baseline: a bright
// green-gold when higher, a warm orange when lower, a pale violet when it
// differs without a rank (a class name). All three read at 9:1 or better on
// the boxes' black, and none is near the HP labels' pure red or the MP
// labels' blues, so the HP and MP labels take them as they are, with no
// variant or outline: a label in a comparison colour has differed, one in
// its own colour has not. The colour is never the only sign: the
// difference view and each label's description give the sign in text.
struct Compare {
    Rgb higher{176, 232, 64};
    Rgb lower{255, 140, 48};
    Rgb differs{200, 168, 255};
};
inline constexpr Compare kCompare{};

// The touch pad's keys: near-black faces in a bronze edge with cream
// text, as the balloons; the chip of the selected row and a batch switched
// on lit in the menu's chosen bronze; a key with nothing to do greyed. The
// row's value is painted in its label's colour, the comparison's included.
struct Pad {
    Rgb face = kBarFill;
    Rgb edge = kBronzeLight;
    Rgb text = kCream;
    Rgb chosenFace{74, 59, 34};
    Rgb chosenText{255, 255, 255};
    Rgb pressedFace{110, 84, 44};
    Rgb greyed{95, 90, 76};
    Rgb band{0, 0, 0};  // under the row's name and what its steps give
    int edgeWidth = 1;
    int radius = 6;
};
inline constexpr Pad kPad{};

// The ring round the button that has the keyboard's focus.
inline constexpr Rgb kFocusRing = kCream;
inline constexpr int kFocusRingWidth = 1;

}  // namespace skin
