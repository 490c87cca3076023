#pragma once

#include <QWidget>
#include <array>
#include <functional>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/target.h"
#include "planning/window_model.h"
#endif

class QLabel;
class QLineEdit;
class PictureButton;

// `配点目标窗口`: the target planner beside the main window, over the same
// window model. It hands every keystroke in an entry, the switch, 应用,
// 复制配点码, the cross, Esc and Enter to the model, then asks the main
// window to paint what changed (`input`); refresh() shows the entries, the
// values after the plan and the answer as the model has them. It decides
// nothing itself: an entry the model refuses gets its old text back.
//
// A tool window of the main one: it stays above it, goes with it when it is
// minimised, and takes no place of its own in a task bar.
class TargetWindow : public QWidget {
    Q_OBJECT

public:
    // `now` is the model's clock; `input` runs after every call into the
    // model, and paints what changed (MainWindow::apply).
    TargetWindow(planning::WindowModel& model, std::function<planning::Time()> now,
                 std::function<void()> input, QWidget* owner);

    // Shows what the model has: each entry's text, each value after the
    // plan, the switch, the answer (shown and as the accessible description).
    void refresh();
    // Opens it where the rule places it beside `main`, on main's screen.
    void openBeside(const QWidget* main);

    QLineEdit* entry(std::size_t target) const { return entries_.at(target); }
    QLabel* result() const { return result_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addEntries();
    void addSwitchAndResult();
    void addButtons();
    PictureButton* addButton(const QString& idle, const QString& lit, const QString& name,
                             const QRect& area);
    void edited(std::size_t target, const QString& text);
    // Esc and Enter, wherever the focus is in the window; false for any
    // other key.
    bool planKey(const QKeyEvent& event);

    planning::WindowModel& model_;
    std::function<planning::Time()> now_;
    std::function<void()> input_;
#ifndef Q_MOC_RUN
    std::array<QLineEdit*, planning::kTargetCount> entries_{};
    std::array<QLabel*, planning::kTargetCount> afters_{};
#endif
    PictureButton* switch_ = nullptr;
    QLabel* result_ = nullptr;
    PictureButton* apply_ = nullptr;
    PictureButton* copy_ = nullptr;
    PictureButton* cross_ = nullptr;
    // The entry whose FocusIn is given again, after the focus was told.
    QLineEdit* refocusing_ = nullptr;
};
