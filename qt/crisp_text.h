#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

// Lays out one line of text in one font, unsmoothed and hinted to the pixel,
// as Qt's text layout would, but without shaping the text again each time
// the digits of a caption change.
//
// Every line shaped is also learnt: the glyph of each character, and how far
// each character advances before the character that follows it (kerning
// included) or at the end of the line. A line whose characters and
// neighbours have all been seen before is then placed by adding up those
// advances. The label font's kerning is pairwise and its advances whole
// pixels, so both ways give the same glyphs at the same positions; anything
// learning cannot vouch for (a character drawn from another face, glyphs
// that do not match characters one for one) is shaped every time.
class CrispText {
public:
    explicit CrispText(const QFont& font);

    struct Line {
        QList<QGlyphRun> runs;  // one a face; positions from the top left
        qreal width = 0;
    };

    const QFont& font() const { return font_; }

    // The text laid out in one line, left to right.
    Line layOut(const QString& text);

    // Whether `text` would be placed from what was learnt, with no shaping.
    bool known(const QString& text) const;

private:
    bool recite(const QString& text, Line* line) const;
    Line shape(const QString& text);
    void learn(const QString& text, const QGlyphRun& run, qreal width);

    static quint32 pairKey(QChar c, QChar next) {
        return (quint32(c.unicode()) << 16) | next.unicode();
    }

    QFont font_;
    QRawFont raw_;        // the face the learnt glyphs come from
    qreal baseline_ = 0;  // the glyphs' y, from the line's top
    bool trusted_ = true;
    QHash<char16_t, quint32> glyphOf_;
    // Keyed by (character << 16 | next character); the next is 0 at the end.
    QHash<quint32, qreal> advance_;
};
