#pragma once

#include <QPointer>
#include <QWidget>

// The keyboard focus mark of a skinned window: a one-pixel cream ring just
// outside the focused button, drawn on the background and under every
// other control, never into a picture, so that the focus never looks like
// the hover face. It is there only while a button has the focus,
// which only the keyboard gives (Tab); a mouse press anywhere in the window
// hands the focus back to the window, and the ring goes with it.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    // The ring of `window`, made the first time it is asked for.
    static FocusRing* of(QWidget* window);

    // Shows the ring around `control`, a child of the ring's window.
    void surround(const QWidget* control);
    // Hides the ring if it is around `control`.
    void release(const QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* window);

    QPointer<const QWidget> around_;
};
