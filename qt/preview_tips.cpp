#include "preview_tips.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>

#include "skin_tip.h"

PreviewTips::PreviewTips(SkinTip* tip, std::function<QString(QAbstractButton*)> textOf,
                         QObject* parent)
    : QObject(parent), tip_(tip), textOf_(std::move(textOf)) {
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kDelayMs);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        if (hovered_) {
            showFor(hovered_);
        }
    });
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kGraceMs);
    connect(&hideTimer_, &QTimer::timeout, this, &PreviewTips::hide);
}

void PreviewTips::watch(QAbstractButton* button) {
    button->installEventFilter(this);
    // After the click has run (and any notice it opened has closed): the
    // preview comes back, for the sheet as it now is, once the pointer
    // rests again.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        if (hovered_ == button) {
            showTimer_.start();
        }
    });
}

void PreviewTips::refresh() {
    if (shown_) {
        showFor(shown_);
    }
}

bool PreviewTips::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Enter:
            hovered_ = button;
            hideTimer_.stop();
            if (shown_) {
                showFor(button);  // follows at once
            } else {
                showTimer_.start();
            }
            break;
        case QEvent::Leave:
            if (hovered_ == button) {
                hovered_ = nullptr;
                showTimer_.stop();
                if (shown_) {
                    hideTimer_.start();
                }
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Hide:
            // Out of the way of the click and of what it opens.
            showTimer_.stop();
            hide();
            break;
        default: break;
    }
    return false;
}

void PreviewTips::showFor(QAbstractButton* button) {
    hideTimer_.stop();
    if (shown_ != button) {
        forget();
        shown_ = button;
        shownDescription_ = button->accessibleDescription();
    }
    // The balloon already showing moves and changes its text in one step.
    const QString text = textOf_(button);
    tip_->showText(text, QCursor::pos());
    button->setAccessibleDescription(text);
}

void PreviewTips::forget() {
    if (shown_) {
        shown_->setAccessibleDescription(shownDescription_);
        shown_ = nullptr;
    }
}

void PreviewTips::hide() {
    hideTimer_.stop();
    forget();
    tip_->hide();
}
