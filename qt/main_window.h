#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/session.h"
#include "sheet/host.h"
#endif

class QAbstractButton;
class QLabel;
class PictureButton;
class PreviewTips;
class SkinTip;

// `主窗口`: the sheet's one window. Its labels hold the character's values
// (the rules read and write their captions through sheet::Host), its
// portrait box shows the class, and each picture button runs one rule; the
// notice opens from here, modal over it. Resting the pointer on a button
// previews its click; Ctrl+C copies the build as text with its code, Ctrl+V
// restores the build whose code the clipboard holds. Mouse, wheel and keys
// are mapped onto the planning session, which decides what each gesture
// does (hold, Shift and Ctrl clicks, wheel notches, undo and redo).
class MainWindow : public QWidget, public sheet::Host {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

    // The summary and build code to the clipboard.
    void copyBuild();
    // The build whose code the clipboard holds, or a message saying why
    // there is none; a refused paste changes nothing.
    void pasteBuild();

    // What a click on the button would do, as its preview says it.
    QString previewOf(const QAbstractButton* button) const;

    // The balloons, for the tests: the preview and the copy/paste message.
    SkinTip* previewBalloon() const { return tip_; }
    SkinTip* messageBalloon() const { return message_; }

    const planning::Session& session() const { return session_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showMessage(const QString& text);

    void addLabels();
    void addPortraitBox();
    void addButtons();
    void connectRuleButton(PictureButton* button, sheet::Operation op);
    void repeatHeldButton();
    const planning::Row* rowAt(QPoint pos) const;
    static const planning::Row* rowOf(const QWidget* widget);
    void run(planning::Command command);

    // Destroyed when the window is, at program end: that releases the
    // attack bounds the rules keep between clicks.
    planning::Session session_{*this};
    std::array<QLabel*, sheet::kFieldCount> fields_{};
    QLabel* portrait_ = nullptr;
#ifndef Q_MOC_RUN
    std::vector<std::pair<const QAbstractButton*, sheet::Operation>> ruleButtons_;
#endif
    SkinTip* tip_ = nullptr;
    PreviewTips* tips_ = nullptr;
    SkinTip* message_ = nullptr;
    QTimer messageTimer_;
    // A held button: when it went down, and the timer of its next repeat.
    QElapsedTimer heldFor_;
    QTimer repeatTimer_;
    // Wheel turns smaller than a notch (touchpads), until they make one.
    int wheelTurn_ = 0;
};
