#include "notice_dialog.h"

#include <QKeyEvent>

#include "layout_qt.h"
#include "picture_button.h"
#include "skinned_window.h"

using layout::qt;

NoticeDialog::NoticeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("提示窗口"));
    // No title and no icon of its own; the message is painted, so screen
    // readers get it from here.
    setWindowTitle(QString());
    setAccessibleName(qt(layout::kNoticeTitle).remove(QLatin1Char(' ')));
    setAccessibleDescription(qt(layout::kNoticeMessage));
    new SkinnedWindow(this, QStringLiteral("notice_background"),
                      QSize(layout::kNoticeWidth, layout::kNoticeHeight));

    ok_ = new PictureButton(QStringLiteral("ok_idle"), QStringLiteral("ok_hot"), this);
    ok_->setObjectName(qt(layout::kOkName));
    ok_->setAccessibleName(qt(layout::kOkText).remove(QLatin1Char(' ')));
    ok_->place(qt(layout::kOkButton));
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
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
