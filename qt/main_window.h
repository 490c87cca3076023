#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/layout.h"
#include "planning/window_model.h"
#include "qt_clipboard.h"
#endif

class QLabel;
class QMenu;
class Announcer;
class PictureButton;
class SkinTip;
class TargetWindow;

// `主窗口`: the sheet's one window, over the window model. It names each Qt
// event to the model (a button pressed, the pointer on a button, Shift
// down, a wheel notch over a row, a key, a menu entry, the timer) and then
// paints what the model says changed: captions, the portrait, the lit
// button, the balloon; it opens the notice and closes when the model says
// so. It decides nothing itself.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The one balloon: a click's preview or a copy or paste message.
    SkinTip* balloon() const { return balloon_; }
    const planning::WindowModel& model() const { return model_; }
    // The target planner's window, once it has been opened.
    TargetWindow* targetWindow() const { return targets_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addLabels();
    void addPortraitBox();
    void addButtons();
    QMenu* menuOf(const planning::ContextMenu& entries);

    // Milliseconds since the window was made, the model's clock.
    planning::Time now() const;
    std::optional<planning::ButtonIndex> indexOf(const QObject* object) const;
    // After every event: paints what changed and re-arms the timer.
    void apply();
    void paintLabel(std::size_t label);
    void showBalloon();
    // Opens, closes or repaints the target planner as the model has it.
    void showTargets();
    // Gives the button a preview told of its own description back.
    void forgetPreviewDescription();
    // A button's own description: what its row holds (kept aside while a
    // preview tells of it).
    void describeButton(std::size_t button);
    // Shift or Ctrl went down (`down`) or up, with the event's modifiers.
    bool modifierKey(const QKeyEvent& event, bool down);

    QtClipboard clipboard_;
    // Destroyed when the window is, at program end: that releases the
    // attack bounds the rules keep between clicks.
    planning::WindowModel model_{clipboard_};
#ifndef Q_MOC_RUN
    std::array<QLabel*, layout::kLabels.size()> labels_{};
    std::array<PictureButton*, layout::kButtons.size()> buttons_{};
#endif
    QLabel* portrait_ = nullptr;
    SkinTip* balloon_ = nullptr;
    // What the model says to a screen reader.
    Announcer* announcer_ = nullptr;
    // Made when first opened, then hidden and shown again.
    TargetWindow* targets_ = nullptr;
    // The button whose accessible description tells its preview, and its
    // own description, given back when the preview goes.
    PictureButton* described_ = nullptr;
    QString ownDescription_;
    QElapsedTimer clock_;
    // The model's one timer: hold repeats, the preview's delay and grace,
    // the message's time.
    QTimer ticker_;
};
