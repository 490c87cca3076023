#pragma once

#include <QDialog>

class PictureButton;

// `提示窗口`: tells the player that a class is still being developed. Its
// whole look is one picture; its only control is the OK button, which (like
// Esc) closes it. OK is the default button: Return and keypad Enter press
// it, wherever the focus is.
class NoticeDialog : public QDialog {
    Q_OBJECT

public:
    explicit NoticeDialog(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureButton* ok_ = nullptr;
};
