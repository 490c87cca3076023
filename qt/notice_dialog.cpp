#include "notice_dialog.h"

#include <QKeyEvent>

#include "layout_qt.h"
#include "picture_button.h"
#include "planning/picture_names.h"
#include "skinned_window.h"

using layout::qt;

NoticeDialog::NoticeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("提示窗口"));
    // No title and no icon of its own; the message is painted, so screen
    // readers get it from here.
    setWindowTitle(QString());
    setAccessibleName(qt(layout::kNoticeTitle).remove(QLatin1Char(' ')));
    setAccessibleDescription(qt(layout::kNoticeMessage));
    new SkinnedWindow(this, qt(pictures::kNoticeBackground),
                      QSize(layout::kNoticeWidth, layout::kNoticeHeight));

    ok_ = new PictureButton(qt(pictures::kOkIdle), qt(pictures::kOkLit), this);
    ok_->setObjectName(qt(layout::kOkName));
    ok_->setAccessibleName(qt(layout::kOkText).remove(QLatin1Char(' ')));
    ok_->place(qt(layout::kOkButton));
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
    ok_->installEventFilter(this);
}

// The notice has no model behind it: its one button is lit while the
// pointer is on it, as the main window's are.
bool NoticeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ok_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        ok_->setLit(event->type() == QEvent::Enter);
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog presses only a QPushButton on Return; OK is a picture button.
void NoticeDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ok_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
