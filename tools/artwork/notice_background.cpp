/*
 * Composes the notice window's picture from back to front: a dark ground, the frame, the title
 * band, the message panel and the button strip, and last the cut corners. Positions are in picture
 * units, and the drawing helpers multiply them by the scale. One fixed-seed noise source feeds
 * every textured part, so each run gives the same image.
 */
#include <QPainter>

#include <cmath>

#include "frame.h"
#include "noise.h"
#include "paint_kit.h"
#include "pictures.h"
#include "pixel_font.h"
#include "planning/layout.h"

namespace pictures {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void centred(QImage& image, int scale, const PixelFont& font, const QString& t, double cx,
             int baseline, QColor colour) {
    // Font widths are already in picture units, so the halving happens before scaling; the dark
    // copy goes down first, one unit lower right, to sit under the lettering as a shadow.
    const int x = static_cast<int>(std::lround(cx - font.width(t) / 2.0));
    font.draw(image, x + 1, baseline + 1, t, QColor(8, 6, 4), scale);
    font.draw(image, x, baseline, t, colour, scale);
}

}  // namespace

QImage noticeBackground(int scale, const PixelFont& font) {
    const int w = layout::kNoticePictureWidth;
    const int h = layout::kNoticePictureHeight;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32);
    image.fill(qRgb(20, 14, 8));
    const Noise noise(2);
    const QColor cream(layout::kCream.r, layout::kCream.g, layout::kCream.b);
    const int left = layout::kNoticeLeftCornerLeg;
    const int right = layout::kNoticeRightCornerLeg;

    frame::paint(image, scale, {left, right, left, right}, QRectF(6, 25, w - 12, h - 31), noise);

    // Title line on a near-black band.
    const QRectF band(40, 4, w - 80, 16);
    art::recessedBox(image, scale, band, 3, qRgb(10, 9, 8));
    // Centres the text height in the 16-unit band: ascent 14 and descent 2 would give 4 + 28 / 2 =
    // 18, filling rows 4 to 20 exactly.
    const int titleBaseline = 4 + (16 + font.ascent() - font.descent()) / 2;
    centred(image, scale, font, text(layout::kNoticeTitle), w / 2.0, titleBaseline, cream);
    frame::ornament(image, scale, QRectF(8, 2, 30, 19), false, noise);
    frame::ornament(image, scale, QRectF(w - 38, 2, 30, 19), true, noise);

    // The message, centred on a dark panel set in stone.
    const QRectF messageStone(10, 29, w - 20, 118);
    frame::shadow(image, scale, messageStone, 5);
    art::stonePanel(image, scale, messageStone, 5, noise);
    const QRectF messagePanel = messageStone.adjusted(7, 7, -7, -7);
    art::fill(image, scale, messagePanel, art::roundedRectSdf(messagePanel, 4),
              [&](const art::Surface& s) {
                  // A faint glow behind the message.
                  const double dx = (s.u - messagePanel.center().x()) / messagePanel.width();
                  const double dy = (s.v - messagePanel.center().y()) / messagePanel.height();
                  // The glow reaches zero 0.56 of the panel's size from its centre, so an edge's
                  // midpoint keeps 0.1 and the corners none.
                  const double glow = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) * 1.8);
                  art::Colour c = art::mix(art::Colour{10, 9, 8}, art::Colour{38, 30, 22}, glow);
                  if (s.depth < 2.0)
                      c = art::lit(c, -s.facing() * (1 - s.depth / 2.0) * 0.5);
                  return c;
              });
    const int messageBaseline =
        static_cast<int>(messagePanel.center().y()) + (font.ascent() - font.descent()) / 2;
    centred(image, scale, font, text(layout::kNoticeMessage), w / 2.0, messageBaseline, cream);

    // The OK button, drawn idle on a grey stone strip at its place.
    const QRectF strip(10, 151, w - 20, 38);
    frame::shadow(image, scale, strip, 5);
    art::stonePanel(image, scale, strip, 5, noise);
    const QImage ok = okButton(false, scale, font);
    {
        // This painter is unscaled because the button image already has its full pixel size; only
        // its position is multiplied.
        QPainter p(&image);
        p.drawImage(QPoint(layout::kOkButton.x * scale, layout::kOkButton.y * scale), ok);
    }

    // Must stay last: later painting could cover the white corners or bring in white that belongs
    // to no corner.
    cutCorners(image, scale, left, right, left, right);
    return image;
}

}  // namespace pictures
