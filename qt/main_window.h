#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/session.h"
#include "sheet/host.h"
#endif

class QLabel;
class PictureButton;

// `主窗口`: the sheet's one window. Its labels hold the character's values
// (the rules read and write their captions through sheet::Host), its
// portrait box shows the class, and each picture button runs one rule; the
// notice opens from here, modal over it. Mouse, wheel and keys are mapped
// onto the planning session, which decides what each gesture does.
class MainWindow : public QWidget, public sheet::Host {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

    const planning::Session& session() const { return session_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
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
    // A held button: when it went down, and the timer of its next repeat.
    QElapsedTimer heldFor_;
    QTimer repeatTimer_;
    // Wheel turns smaller than a notch (touchpads), until they make one.
    int wheelTurn_ = 0;
};
