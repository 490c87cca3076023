#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "crisp_text.h"

class QPainter;

// A value label that draws its caption as the game's own window does: Latin
// (and every script but Chinese, Japanese and Korean) in the label's font,
// from that font's small-size bitmaps, one pixel per pixel, enlarged by
// whole pixels on a scaled display, so stems keep their width and their one
// colour; the Chinese of the class names, which a small bitmap face would
// leave ragged, in a smooth face drawn at the display's own resolution.
// Give it a font with QFont::NoAntialias and QFont::PreferFullHinting, which
// are what select those bitmaps.
//
// The caption is laid out once per change, when it is next painted, its
// Latin placed from glyphs and advances learnt from earlier captions where
// it can be (see CrispText; labels in one font share what they learn). A
// caption painted a second time (it came back, or its box was uncovered) is
// copied from a picture of the whole box made then, pixel for pixel what
// drawing it gives: a class change and its undo swap whole profiles back
// and forth, and the copy costs a fraction of blending the glyphs. The
// accessible name and description and the cursor are the QLabel's own. The
// label is an opaque box, filled with its palette's background colour.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const QString& caption, const QFont& smoothFace, QWidget* parent = nullptr);

    // Lays out Latin with `crisp` while the label's font is its font.
    void shareCrispText(std::shared_ptr<CrispText> crisp);

    // The text's colour, the palette's until one is set. Set apart from the
    // palette because a comparison recolours labels on most clicks, and a
    // palette change copies and resolves every brush and sends events.
    void setTextColour(const QColor& colour);
    QColor textColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The caption cut into runs by script, each with its shaping.
    struct Piece;
    // Lays the caption out in these steps, in this order.
    void layOut();
    int crispTop();
    static std::vector<Piece> splitByScript(const QString& caption);
    qreal shape(const QString& caption, std::vector<Piece>& pieces) const;
    qreal smoothTop(const std::vector<Piece>& pieces, qreal scale);
    void place(const std::vector<Piece>& pieces, qreal total, int crispY, qreal smoothY);
    // Drops every layout and measure at once: whatever makes one stale
    // (font, palette, size, scale, a shared CrispText) may make all stale.
    void forgetLayout();
    // Drops the pictures of the box, drawn in colours that no longer hold.
    void forgetPictures();
    void drawCrisp(QPainter& painter) const;
    // The box and the caption, as laid out.
    void draw(QPainter& painter);
    // The picture of the box for painting onto `target` at `scale` device
    // pixels per pixel, made if the one kept is missing or was made for
    // another format or scale.
    const QImage& picture(const QImage& target, qreal scale);

    QColor textColour_;  // invalid: the palette's

    struct Run {
        QStaticText text;
        QPointF at;  // top left of the run's line
    };
    struct CrispRun {
        QList<QGlyphRun> glyphs;
        QPointF at;  // top left of the run's line
    };

    // The caption laid out before the current one, at the same font, size
    // and scale: a class change, its undo and its redo swap whole profiles
    // back and forth, so a caption mostly comes back to the one it had.
    struct Earlier {
        bool valid = false;
        QString caption;
        std::vector<CrispRun> crispRuns;
        std::vector<Run> smoothRuns;
        bool painted = false;
        QImage picture;
    };
    void remember();
    bool recall(const QString& caption);

    QFont smoothFace_;
    std::shared_ptr<CrispText> crisp_;
    std::optional<int> crispTop_;                 // the crisp runs' top, for this font and size
    std::optional<QFontMetricsF> smoothMetrics_;  // made when first needed
    qreal smoothAscent_ = 0;
    bool laidOut_ = false;
    QString laidOutCaption_;
    qreal laidOutScale_ = 0;
    std::vector<CrispRun> crispRuns_;
    std::vector<Run> smoothRuns_;
    // The crisp runs at one pixel per pixel, made when first drawn scaled.
    QImage crispImage_;
    // Whether the caption as laid out has been painted, and its picture.
    bool painted_ = false;
    QImage picture_;
    Earlier earlier_;
};
