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
// picture), which opens centred on its screen, is dragged from anywhere
// that is not a button, and closes on Esc.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintBackground();
    void centreOnScreen();
    bool press(const QMouseEvent& event);
    bool drag(const QMouseEvent& event);

    QWidget* window_;
    QString picture_;
    QRegion outline_;
    // The background as painted, with the cut parts transparent where the
    // window is translucent; rebuilt only when the pixel ratio changes.
    QPixmap background_;

    // Dragging: where the left button went down, and where the window was.
    enum class Drag { None, Pressed, Moving };
    Drag drag_ = Drag::None;
    QPoint pressedAt_;
    QPoint windowAt_;
};
