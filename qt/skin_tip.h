#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// A small balloon in the skin's look: near-black, a bronze edge, cream text
// in the label font. It takes no focus and no clicks, and stays on screen:
// placed below and right of its anchor, it flips above or left where the
// screen ends. The preview tooltip and the paste message are both one.
class SkinTip : public QWidget {
    Q_OBJECT

public:
    SkinTip(const QFont& font, QWidget* parent);

    // Shows `text` (lines parted by '\n') near `anchor`, in global
    // coordinates; a balloon already shown changes its text and place in
    // one step, without hiding first.
    void showText(const QString& text, QPoint anchor);
    // Shows `text` centred on `centre`, in global coordinates.
    void showCentred(const QString& text, QPoint centre);
    QString text() const { return text_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Sets the text, then shows the balloon at `at` (global), pushed inside
    // the screen that `anchor` is on.
    void showAt(const QString& text, QPoint at, QPoint anchor);

    QString text_;
};
