#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

// The window's balloon in the skin's look (skin::kBalloon): near-black, a
// bronze edge, cream lines of text. It takes no focus and no clicks; where
// it goes and what it says are the window model's. A click's preview and
// the copy and paste messages are both this one balloon.
class SkinTip : public QWidget {
    Q_OBJECT

public:
    SkinTip(const QFont& font, QWidget* parent);

    // The block `text` (lines parted by '\n') takes in the balloon's font.
    QSize textSize(const QString& text) const;
    // Shows `text` in `frame`, in global coordinates; a balloon already
    // shown changes its text and place in one step, without hiding first.
    void showText(const QString& text, const QRect& frame);
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
