#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <vector>

// A value label that draws its caption as the game's own window does: the
// characters its font has are drawn from that font's small-size bitmaps,
// one pixel per pixel, and a scaled display enlarges them by whole pixels,
// so stems keep their width and their one colour; the characters the font
// lacks (the class names' Chinese) come from a smooth face drawn at the
// display's own resolution. Give it a font with QFont::NoAntialias and
// QFont::PreferFullHinting, which are what select those bitmaps.
//
// The caption is laid out once per change, when it is next painted; the
// accessible name and description, the cursor and the background are the
// QLabel's own.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const QString& caption, const QFont& smoothFace, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    struct SmoothRun {
        QStaticText text;
        QPointF at;  // top left of the run's line
    };

    QFont smoothFace_;
    QRawFont crispFace_;  // the label font's first face, which decides what is crisp
    bool laidOut_ = false;
    QString laidOutCaption_;
    qreal laidOutScale_ = 0;
    // The crisp characters at one pixel per pixel, transparent around them;
    // null when there are none.
    QImage crisp_;
    std::vector<SmoothRun> smoothRuns_;
};
