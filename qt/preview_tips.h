#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QAbstractButton;
class SkinTip;

// Shows what a click would do when the pointer rests on a button: after
// kDelayMs on it, in the skinned balloon, and at once when the pointer
// moves on to the next button while the balloon shows, so it follows from
// button to button without going away in between. While it shows, its text
// is also the button's accessible description, so a screen reader speaks it.
class PreviewTips : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 500;
    // How long the balloon waits, after the pointer left a button, for it
    // to reach the next one.
    static constexpr int kGraceMs = 150;

    // `textOf` gives the preview of a click on a button as things stand.
    PreviewTips(SkinTip* tip, std::function<QString(QAbstractButton*)> textOf, QObject* parent);

    void watch(QAbstractButton* button);
    // The button whose preview shows; null while none does.
    QAbstractButton* shownFor() const { return shown_; }
    // Computes the shown preview afresh (the sheet or a modifier changed).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFor(QAbstractButton* button);
    void hide();
    // Gives the shown button its own description back.
    void forget();

    SkinTip* tip_;
    std::function<QString(QAbstractButton*)> textOf_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QPointer<QAbstractButton> hovered_;
    QPointer<QAbstractButton> shown_;
    QString shownDescription_;  // the button's own, given back on hiding
};
