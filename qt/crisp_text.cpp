/*
 * Lays out a line of text by looking up what earlier lines taught, and falls back to QTextLayout
 * when a character or pair is new. The fallback feeds its result back into the tables, so a later
 * line made of the same pairs needs no shaping. Once two shapings contradict each other, the
 * tables are no longer read or extended, and each non-empty line is shaped.
 */
#include "crisp_text.h"

#include <QPointF>
#include <QTextLayout>
#include <QTextOption>

CrispText::CrispText(const QFont& font) : font_(font) {}

CrispText::Line CrispText::layOut(const QString& text) {
    Line line;
    // recite() fills the line only when it succeeds, so a failed attempt leaves nothing behind.
    if (text.isEmpty() || recite(text, &line)) {
        return line;
    }
    return shape(text);
}

bool CrispText::known(const QString& text) const {
    Line unused;
    return recite(text, &unused);
}

bool CrispText::recite(const QString& text, Line* line) const {
    if (!trusted_ || !raw_.isValid()) {
        return false;
    }
    const qsizetype n = text.size();
    QList<quint32> glyphs(n);
    QList<QPointF> positions(n);
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto glyph = glyphOf_.constFind(text[i].unicode());
        // The pair counts, not just the character: after learning only "12", the text "21" still
        // fails, since neither 2 before 1 nor 1 at the end has been seen.
        const auto advance =
            advance_.constFind(pairKey(text[i], i + 1 < n ? text[i + 1] : QChar()));
        if (glyph == glyphOf_.constEnd() || advance == advance_.constEnd()) {
            return false;
        }
        glyphs[i] = *glyph;
        positions[i] = QPointF(x, baseline_);
        x += *advance;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    line->runs = {run};
    line->width = x;
    return true;
}

// One line, as QStaticText lays out plain text.
CrispText::Line CrispText::shape(const QString& text) {
    QTextLayout layout(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLeadingIncluded(true);
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();

    Line line;
    line.runs = layout.glyphRuns();
    line.width = textLine.horizontalAdvance();
    // Several runs give no single glyph list to match against the characters, so such a line is
    // not learnt.
    if (line.runs.size() == 1) {
        learn(text, line.runs.front(), line.width);
    }
    return line;
}

void CrispText::learn(const QString& text, const QGlyphRun& run, qreal width) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype n = text.size();
    // One glyph a character, in order, from the first face seen: no
    // ligature, no surrogate pair, no fallback face.
    if (!trusted_ || glyphs.size() != n || positions.size() != n || positions.front().x() != 0) {
        return;
    }
    if (!raw_.isValid()) {
        raw_ = run.rawFont();
        baseline_ = positions.front().y();
    }
    if (run.rawFont() != raw_) {
        return;
    }
    // The whole line is checked before the first insert, so a rejected one adds no entries to the
    // tables.
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i].isSurrogate() || text[i].isNull() || positions[i].y() != baseline_) {
            return;
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qreal next = i + 1 < n ? positions[i + 1].x() : width;
        const auto seen = glyphOf_.constFind(text[i].unicode());
        if (seen != glyphOf_.constEnd() && *seen != glyphs[i]) {
            // A character drawn with another glyph in another context:
            // the font shapes by more than pairs, so it is shaped always.
            trusted_ = false;
            return;
        }
        const quint32 key = pairKey(text[i], i + 1 < n ? text[i + 1] : QChar());
        const auto known = advance_.constFind(key);
        // The comparison is exact, which relies on whole-pixel advances; fractional ones could
        // differ by rounding and end learning for good.
        if (known != advance_.constEnd() && *known != next - positions[i].x()) {
            trusted_ = false;
            return;
        }
        glyphOf_.insert(text[i].unicode(), glyphs[i]);
        advance_.insert(key, next - positions[i].x());
    }
}
