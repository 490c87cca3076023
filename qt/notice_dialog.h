#pragma once

#include <QDialog>

// `提示窗口`: tells the player that a class is still being developed. Its
// whole look is one picture; its only control is the OK button, which (like
// Esc) closes it.
class NoticeDialog : public QDialog {
    Q_OBJECT

public:
    explicit NoticeDialog(QWidget* parent = nullptr);
};
