#include "notice_dialog.h"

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

    auto* ok = new PictureButton(QStringLiteral("ok_idle"), QStringLiteral("ok_hot"), this);
    ok->setObjectName(qt(layout::kOkName));
    ok->setAccessibleName(qt(layout::kOkText).remove(QLatin1Char(' ')));
    ok->place(qt(layout::kOkButton));
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}
