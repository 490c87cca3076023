#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

class QImage;
class QMouseEvent;
class QWidget;

// The skin both windows share: a frameless window of fixed size whose whole
// look is one picture drawn from its top-left corner, whose outline is cut
// from that picture (every pure-white pixel and everything outside the
// picture), which opens centred on its screen (its top edge on the screen
// when it is taller than the screen), is dragged from anywhere that is not
// a button. What Esc does is each window's own.
//
// It works as an event filter on the window, so the window classes keep
// their own base (QWidget, QDialog) and add no code of their own for it.
class SkinnedWindow : public QObject {
    Q_OBJECT

public:
    // `picture` names the background in the resources, without ".png".
    SkinnedWindow(QWidget* window, const QString& picture, QSize size);

    // The part of the picture that stays: every pixel that is not pure
    // white (RGB 255, 255, 255), in the picture's own coordinates.
    static QRegion outline(const QImage& picture);

    // The whole number of device pixels per picture pixel for a window of
    // `size` on a screen: what the desktop asks for (`asked`, rounded half
    // up), lowered until the window fits in the screen's `available` area
    // (in device pixels), and never below 1.
    static int wholeScale(qreal asked, QSize available, QSize size);

    // Where a window of `size` opens in an `available` area: centred, but
    // never above or left of the area, so the title and the cross stay on
    // the screen when the window is larger than it.
    static QPoint placement(QSize size, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintBackground();
    void centreOnScreen();
    bool press(const QMouseEvent& event);
    bool drag(const QMouseEvent& event);
    void release();
    QPoint devicePosition(const QPointF& global) const;

    QWidget* window_;
    QString picture_;
    QRegion outline_;
    // The background as painted, with the cut parts transparent where the
    // window is translucent; rebuilt only when the pixel ratio changes.
    QPixmap background_;

    // Dragging, until a window manager takes it over: where the left button
    // went down and where the window was then, both in device pixels, so
    // the point under the pointer stays there to the pixel at every scale.
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint windowAt_;
    // The drag was handed to the window manager; a release that still
    // reaches the window came before the manager took the pointer.
    bool handedOver_ = false;
};
