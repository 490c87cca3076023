#pragma once

#include <QFont>

// The fonts the skinned windows draw their text in, from the embedded
// faces: every machine draws the same captions, entries and answers.
namespace label_fonts {

// Registers the embedded faces; done once, before any control asks for them.
void addEmbedded();

// The value labels' and the entries' face: Tahoma Bold from its bitmaps,
// unsmoothed, whole-pixel advances.
QFont label();

// The class names' Chinese, smoothed, hinted alike everywhere.
QFont className();

// Lines that mix Latin and Chinese in one run of text (the balloon, the
// menu, the target planner's answer): both faces, smoothed.
QFont mixed();

}  // namespace label_fonts
