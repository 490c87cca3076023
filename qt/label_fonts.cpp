#include "label_fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include "planning/layout.h"

namespace label_fonts {

namespace {

// The embedded faces at the labels' size and weight.
QFont boldFace(const QStringList& families, QFont::HintingPreference hinting) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(hinting);
    return font;
}

}  // namespace

void addEmbedded() {
    static const bool added = [] {
        bool ok = true;
        for (const auto* file : {":/fonts/tahoma-bold.ttf", ":/fonts/kat-cjk-bold.otf"}) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
                qWarning("embedded font %s could not be loaded", file);
                ok = false;
            }
        }
        return ok;
    }();
    Q_UNUSED(added);
}

// The embedded Tahoma Bold's outlines have the stems of a regular weight
// (one pixel at 11 px), but it carries bitmaps drawn for 9 to 16 px with the
// bold face's two-pixel stems. Qt takes them only unsmoothed and hinted to
// the pixel, which also gives whole-pixel advances, so no letter stands off
// its neighbours.
QFont label() {
    QFont font = boldFace({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")},
                          QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Tahoma has no Chinese; the embedded CJK face draws the class names at the
// same size and weight, smoothed, and hinted the same on every machine
// whatever the font configuration says.
QFont className() {
    return boldFace({QStringLiteral("KAT Planner CJK")}, QFont::PreferVerticalHinting);
}

// The bitmaps the labels draw Latin from have no Chinese beside them, so
// mixed lines take both faces smoothed.
QFont mixed() {
    return boldFace({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")},
                    QFont::PreferVerticalHinting);
}

}  // namespace label_fonts
