#pragma once

#include <QWidget>
#include <array>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "sheet/host.h"
#include "sheet/planner.h"
#endif

class QLabel;

// `主窗口`: the sheet's one window. Its labels hold the character's values
// (the rules read and write their captions through sheet::Host), its
// portrait box shows the class, and each picture button runs one rule; the
// notice opens from here, modal over it.
class MainWindow : public QWidget, public sheet::Host {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    std::string readCaption(sheet::Field field) const override;
    void writeCaption(sheet::Field field, std::string_view text) override;
    void showPortrait(sheet::CharacterClass c) override;
    void openNotice() override;

private:
    void addLabels();
    void addPortraitBox();
    void addButtons();

    // Destroyed when the window is, at program end: that releases the
    // attack bounds it keeps between clicks.
    sheet::Planner planner_;
    std::array<QLabel*, sheet::kFieldCount> fields_{};
    QLabel* portrait_ = nullptr;
};
