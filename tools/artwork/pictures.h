#pragma once

#include <QImage>
#include <QPoint>

#include <string_view>

#include "planning/target_layout.h"

class PixelFont;

// Every picture of the windows, each drawn at a scale of 1 or 2 from the
// same shapes. Sizes in picture units are those of the window's control
// table; the returned image has scale times as many pixels each way.
namespace pictures {

enum class Sign { Plus, Minus, Cross };

QImage button(Sign sign, bool hot, int scale);
// Paints a button face into a larger picture with its top left at `at`.
void paintButton(QImage& target, int scale, QPoint at, Sign sign, bool hot);

QImage okButton(bool hot, int scale, const PixelFont& font);
// A bronze button with a painted caption, idle (the button's size) or lit
// (its hot face, a pixel larger on every side), like the notice's OK.
QImage textButton(const layout::TextButton& button, std::string_view caption, bool hot, int scale,
                  const PixelFont& font);
// The target planner's 从头配点 switch, off or on.
QImage switchFace(bool on, int scale);

QImage mainBackground(int scale, const PixelFont& font);
QImage noticeBackground(int scale, const PixelFont& font);
QImage targetsBackground(int scale, const PixelFont& font);

enum class Portrait { Berserker, Mage, DragonKnight, HolyArcher };
QImage portrait(Portrait who, int scale);

// The program icon at size x size pixels, with alpha.
QImage icon(int size);
// The same box on an opaque square of the page's background colour, for a
// home screen that cuts its icons to its own shape (a circle, a rounded
// square): the box lies inside the circle of kMaskableSafeRadius times the
// size round the middle, which every such shape keeps.
inline constexpr double kMaskableSafeRadius = 0.4;
QImage maskableIcon(int size);

// Cuts the corner triangles: pixels whose distance along both edges from a
// corner sums to less than the leg become pure white, and pure white is
// removed everywhere else, so the window's outline is exactly the corners.
void cutCorners(QImage& image, int scale, int leftTop, int rightTop, int leftBottom,
                int rightBottom);

}  // namespace pictures
