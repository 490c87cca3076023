#include "target_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "label_fonts.h"
#include "layout_qt.h"
#include "picture_button.h"
#include "planning/picture_names.h"
#include "planning/skin.h"
#include "planning/target_layout.h"
#include "planning/window_fit.h"
#include "skinned_window.h"

using layout::qt;

namespace {

// Text on the artwork's black boxes, in `colour`.
QPalette onBlack(QPalette palette, layout::Rgb colour) {
    for (const auto role : {QPalette::Window, QPalette::Base}) {
        palette.setColor(role, Qt::black);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(role, qt(colour));
    }
    palette.setColor(QPalette::Highlight, qt(skin::kMenu.selectedFace));
    palette.setColor(QPalette::HighlightedText, qt(skin::kMenu.selectedText));
    return palette;
}

}  // namespace

TargetWindow::TargetWindow(planning::WindowModel& model, std::function<planning::Time()> now,
                           std::function<void()> input, QWidget* owner)
    : QWidget(owner, Qt::Tool), model_(model), now_(std::move(now)), input_(std::move(input)) {
    label_fonts::addEmbedded();
    setObjectName(QStringLiteral("配点目标窗口"));
    setWindowTitle(qt(layout::kTargetsTitle));
    new SkinnedWindow(this, qt(pictures::kTargetsBackground),
                      QSize(layout::kTargetsWidth, layout::kTargetsHeight));
    addEntries();
    addSwitchAndResult();
    addButtons();
    refresh();
}

void TargetWindow::addEntries() {
    const QFont font = label_fonts::label();
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const layout::TargetRow& row = layout::kTargetRows[i];
        const QString name = qt(planning::kTargets[i].label);

        auto* entry = new QLineEdit(this);
        entry->setObjectName(name);
        entry->setAccessibleName(name);
        entry->setGeometry(qt(row.entry));
        entry->setFont(font);
        // What the player types is a value, white like the main window's.
        entry->setPalette(onBlack(entry->palette(), layout::kWhite));
        entry->setFrame(false);
        entry->setTextMargins(0, 0, 0, 0);
        entry->setContentsMargins(0, 0, 0, 0);
        entry->setAlignment(Qt::AlignCenter);
        // Digits only, but the model says so: a refused keystroke is put
        // back at once, with no message to dismiss.
        entry->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(entry, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { edited(i, text); });
        entry->installEventFilter(this);
        entries_[i] = entry;

        // The value after the plan: cream, as the artwork's own names, so it
        // reads apart from what the player typed.
        auto* after = new QLabel(this);
        after->setObjectName(name + qt(layout::kTargetAfterHead));
        // Like the main window's values: the text is the value, the
        // description says which.
        after->setAccessibleDescription(name + QLatin1Char(' ') + qt(layout::kTargetAfterHead));
        after->setGeometry(qt(row.after));
        after->setFont(font);
        after->setPalette(onBlack(after->palette(), layout::kCream));
        after->setAutoFillBackground(true);
        after->setTextFormat(Qt::PlainText);
        after->setAlignment(Qt::AlignCenter);
        after->setMargin(0);
        afters_[i] = after;
    }
}

void TargetWindow::addSwitchAndResult() {
    // The name beside the switch is painted; the switch's own face says
    // whether it is on.
    switch_ = new PictureButton(qt(pictures::kSwitchOff), qt(pictures::kSwitchOn), this);
    switch_->setObjectName(qt(layout::kTargetsFromScratchText));
    switch_->setAccessibleName(qt(layout::kTargetsFromScratchText));
    switch_->setCheckable(true);
    switch_->place(qt(layout::kTargetsSwitch));
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
        model_.setTargetsFromScratch(on, now_());
        input_();
    });

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("配点结果"));
    result_->setGeometry(qt(layout::kTargetsResult));
    result_->setFont(label_fonts::mixed());
    result_->setPalette(onBlack(result_->palette(), layout::kCream));
    result_->setAutoFillBackground(true);
    result_->setTextFormat(Qt::PlainText);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setWordWrap(true);
    result_->setMargin(0);
    // The answer can be copied out as text.
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

PictureButton* TargetWindow::addButton(const QString& idle, const QString& lit, const QString& name,
                                       const QRect& area) {
    auto* button = new PictureButton(idle, lit, this);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->place(area);
    button->installEventFilter(this);
    return button;
}

void TargetWindow::addButtons() {
    apply_ = addButton(qt(pictures::kApplyIdle), qt(pictures::kApplyLit),
                       qt(layout::kTargetsApply.accessibleName), qt(layout::kTargetsApply.rect));
    copy_ = addButton(qt(pictures::kCopyPlanIdle), qt(pictures::kCopyPlanLit),
                      qt(layout::kTargetsCopy.accessibleName), qt(layout::kTargetsCopy.rect));
    const pictures::Faces cross = pictures::faces(layout::Face::Cross);
    cross_ = addButton(qt(cross.idle), qt(cross.lit), qt(layout::kTargetsCrossName),
                       qt(layout::kTargetsCross));
    connect(apply_, &QAbstractButton::clicked, this, [this] {
        model_.applyTargets(now_());
        input_();
    });
    connect(copy_, &QAbstractButton::clicked, this, [this] {
        model_.copyTargets(now_());
        input_();
    });
    connect(cross_, &QAbstractButton::clicked, this, [this] {
        model_.closeTargets();
        input_();
    });
}

void TargetWindow::refresh() {
    const planning::TargetPanel& panel = model_.targets();
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const QString entry = qt(panel.entry(i));
        // Only what differs: setting the text also resets the entry's undo.
        if (entries_[i]->text() != entry) {
            entries_[i]->setText(entry);
        }
        afters_[i]->setText(qt(panel.after(i)));
    }
    switch_->setChecked(panel.fromScratch());
    const QString text = qt(panel.text());
    result_->setText(text);
    result_->setAccessibleDescription(text);
}

void TargetWindow::openBeside(const QWidget* main) {
    // Qt's coordinates are device pixels over the one whole scale every
    // window has, and the rule only adds and compares: it places alike in
    // either.
    const QRect beside = main->frameGeometry();
    const QRect work = main->screen()->availableGeometry();
    const layout::Rect at =
        layout::placeBeside({beside.x(), beside.y(), beside.width(), beside.height()},
                            {width(), height()}, {work.x(), work.y(), work.width(), work.height()});
    move(at.x, at.y);
    show();
    raise();
    activateWindow();
    // Typing starts at the first entry.
    entries_.front()->setFocus();
}

void TargetWindow::edited(std::size_t target, const QString& text) {
    if (!model_.setTargetEntry(target, text.toStdString(), now_())) {
        QLineEdit* entry = entries_[target];
        const QString kept = qt(model_.targets().entry(target));
        // The caret stays where it was before the refused keystroke.
        const auto caret = entry->cursorPosition() - (text.size() - kept.size());
        entry->setText(kept);
        entry->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(caret, 0, kept.size())));
    }
    input_();
}

bool TargetWindow::planKey(const QKeyEvent& event) {
    planning::Key key = planning::Key::Other;
    switch (event.key()) {
        case Qt::Key_Escape: key = planning::Key::Escape; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = planning::Key::Enter; break;
        default: return false;
    }
    const bool taken = model_.targetsKey({key, event.modifiers().testFlag(Qt::ControlModifier),
                                          event.modifiers().testFlag(Qt::ShiftModifier)},
                                         now_());
    input_();
    return taken;
}

void TargetWindow::keyPressEvent(QKeyEvent* event) {
    if (!planKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

// Closed by the window manager (Alt+F4, its own close box): the model
// closes the planner, as with the cross.
void TargetWindow::closeEvent(QCloseEvent* event) {
    if (model_.targets().open()) {
        model_.closeTargets();
        input_();
    }
    event->accept();
}

bool TargetWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // An entry would keep Esc and Enter to itself.
        case QEvent::KeyPress:
            if (qobject_cast<QLineEdit*>(watched) && planKey(*static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        // Tab into an entry: a screen reader must hear of the focus before
        // the entry moves its caret, or it takes the caret's event for the
        // focus change and says nothing of the entry. Qt tells the focus
        // once the entry has had its FocusIn, where the caret moves: the
        // entry has it a moment later, after the focus is told.
        case QEvent::FocusIn:
            if (auto* entry = qobject_cast<QLineEdit*>(watched); entry && entry != refocusing_) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                QMetaObject::invokeMethod(
                    this,
                    [this, entry = QPointer<QLineEdit>(entry), reason] {
                        if (entry && entry->hasFocus()) {
                            refocusing_ = entry;
                            QFocusEvent again(QEvent::FocusIn, reason);
                            QCoreApplication::sendEvent(entry, &again);
                            refocusing_ = nullptr;
                        }
                    },
                    Qt::QueuedConnection);
                return true;
            }
            break;
        // The buttons are lit while the pointer is on them, as the main
        // window's are; the model keeps no pointer for this window.
        case QEvent::Enter:
        case QEvent::Leave:
            if (auto* button = qobject_cast<PictureButton*>(watched); button && button != switch_) {
                button->setLit(event->type() == QEvent::Enter);
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}
