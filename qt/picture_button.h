#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QRect>
#include <QString>

// A button drawn by two pictures: the idle face, and the lit face while
// the window says so (the pointer is on it), while it is pressed, and
// while it is checked (a switch: its off and on faces). The keyboard focus
// is marked apart, by the window's FocusRing. A face larger than the
// button's clickable area is centred on it and spills evenly over its
// edges; the spill takes no clicks.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    // The faces are named as in the resources, without ".png".
    PictureButton(const QString& idleFace, const QString& hotFace, QWidget* parent = nullptr);

    // Puts the clickable area at `area`, in the parent's coordinates.
    void place(const QRect& area);
    // The clickable area, in the parent's coordinates.
    QRect area() const;

    // The lit face, as the window model has it.
    void setLit(bool lit);
    bool isLit() const { return lit_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isHot() const;

    QString idleFace_;
    QString hotFace_;
    QSize faceSize_;
    QMargins spill_;
    bool lit_ = false;
};
