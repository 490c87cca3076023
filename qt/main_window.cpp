#include "main_window.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>

#include "announcer.h"
#include "caption_label.h"
#include "label_fonts.h"
#include "layout_qt.h"
#include "notice_dialog.h"
#include "picture_button.h"
#include "pictures.h"
#include "planning/picture_names.h"
#include "planning/skin.h"
#include "skin_tip.h"
#include "skinned_window.h"
#include "target_window.h"

using layout::qt;

namespace {

planning::Modifiers modifiersOf(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

// What is held now: for a click, what was held when its mouse event (or
// key) came.
planning::Modifiers heldNow() {
    return modifiersOf(QGuiApplication::keyboardModifiers());
}

planning::KeyChord chordOf(const QKeyEvent& event) {
    planning::Key key = planning::Key::Other;
    switch (event.key()) {
        case Qt::Key_Z: key = planning::Key::Z; break;
        case Qt::Key_Y: key = planning::Key::Y; break;
        case Qt::Key_C: key = planning::Key::C; break;
        case Qt::Key_V: key = planning::Key::V; break;
        case Qt::Key_B: key = planning::Key::B; break;
        case Qt::Key_D: key = planning::Key::D; break;
        case Qt::Key_T: key = planning::Key::T; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = planning::Key::Enter; break;
        case Qt::Key_Escape: key = planning::Key::Escape; break;
        case Qt::Key_Plus: key = planning::Key::Plus; break;
        case Qt::Key_Equal: key = planning::Key::Equal; break;
        case Qt::Key_Minus: key = planning::Key::Minus; break;
        default: break;
    }
    return {key, event.modifiers().testFlag(Qt::ControlModifier),
            event.modifiers().testFlag(Qt::ShiftModifier)};
}

// The sizes a window icon is shown at, once and twice over; desktops take
// larger ones from the icon theme the program installs. Decoded through
// pictures: QIcon::addFile would have every image plugin on the system
// loaded to ask whether it reads PNG.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addPixmap(pictures::forDevice(QStringLiteral("icon_%1").arg(size), 1.0));
    }
    return icon;
}

QString css(layout::Rgb c) {
    return layout::qt(c).name();
}

// The menu in the skin's palette and sizes.
QString menuStyle() {
    constexpr skin::Menu m = skin::kMenu;
    // The entries' height is the font's line plus their padding.
    const int itemPadding =
        std::max(0, (m.itemHeight - QFontMetrics(label_fonts::mixed()).height()) / 2);
    const int separatorMargin = std::max(0, (m.separatorHeight - 1) / 2);
    return QStringLiteral(
               "QMenu { background-color: %1; color: %2; border: %3px solid %4;"
               " padding: %5px 0px; }"
               "QMenu::item { padding: %6px %7px %6px %8px; background-color: transparent; }"
               "QMenu::item:selected { background-color: %9; color: %10; }"
               "QMenu::item:disabled { color: %11; }"
               "QMenu::separator { height: 1px; background-color: %12; margin: %13px 6px; }"
               "QLabel { color: %14; background-color: transparent; }")
        .arg(css(m.face), css(m.text), QString::number(m.edgeWidth), css(m.edge),
             QString::number(separatorMargin), QString::number(itemPadding),
             QString::number(m.paddingRight), QString::number(m.paddingLeft), css(m.selectedFace))
        .arg(css(m.selectedText), css(m.greyed), css(m.separator), QString::number(separatorMargin),
             css(m.note));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    clock_.start();
    label_fonts::addEmbedded();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(qt(layout::kMainTitle));
    setWindowIcon(programIcon());
    new SkinnedWindow(this, qt(pictures::kMainBackground),
                      QSize(layout::kMainWidth, layout::kMainHeight));

    balloon_ = new SkinTip(label_fonts::mixed(), this);
    balloon_->setObjectName(QStringLiteral("预览提示"));
    announcer_ = new Announcer(this);
    announcer_->setObjectName(QStringLiteral("朗读"));

    // Later siblings lie on top: the buttons over the labels, and the table
    // order decides where two buttons overlap.
    addLabels();
    addPortraitBox();
    addButtons();

    ticker_.setSingleShot(true);
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        model_.tick(now());
        apply();
    });

    model_.start();
    apply();
}

void MainWindow::addLabels() {
    const QFont font = label_fonts::label();
    const QFont classNames = label_fonts::className();
    // The labels learn the digits' glyphs and spacing together.
    const auto crisp = std::make_shared<CrispText>(font);
    for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
        const layout::LabelSpec& spec = layout::kLabels[i];
        auto* label = new CaptionLabel(qt(model_.labelCaption(i)), classNames, this);
        label->setObjectName(qt(spec.name));
        label->setGeometry(qt(spec.rect));
        // Fixed as the artwork draws it: a new caption then asks no layout
        // of the window.
        label->setFixedSize(label->size());
        label->setFont(font);
        label->shareCrispText(crisp);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, qt(spec.color));
        palette.setColor(QPalette::Window, Qt::black);
        label->setPalette(palette);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(false);
        label->setMargin(0);
        if (spec.field) {
            // The caption is the value; the description says which value,
            // as the artwork paints it beside the box.
            label->setAccessibleDescription(qt(spec.painted));
        }
        if (spec.name == "标签2") {
            // A web address: it looks like a link, but a click does nothing.
            label->setCursor(Qt::PointingHandCursor);
        }
        labels_[i] = label;
    }
}

void MainWindow::addPortraitBox() {
    portrait_ = new QLabel(this);
    portrait_->setObjectName(qt(layout::kPortraitBoxName));
    portrait_->setGeometry(qt(layout::kPortraitBox));
}

// A press may begin a hold; the click that ends it (on release, over the
// button) joins the hold's step.
void MainWindow::addButtons() {
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        const layout::ButtonSpec& spec = layout::kButtons[i];
        const pictures::Faces faces = pictures::faces(spec.face);
        auto* button = new PictureButton(qt(faces.idle), qt(faces.lit), this);
        button->setObjectName(qt(spec.name));
        button->setAccessibleName(qt(spec.accessibleName));
        button->place(qt(spec.rect));
        connect(button, &QAbstractButton::pressed, this, [this, i] {
            model_.press(i, heldNow(), now());
            apply();
        });
        connect(button, &QAbstractButton::released, this, [this, i] {
            model_.release(i, now());
            apply();
        });
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            model_.click(i, heldNow(), now());
            apply();
        });
        // The pointer coming and going, and Shift and Ctrl while the
        // button has the focus.
        button->installEventFilter(this);
        buttons_[i] = button;
    }
}

planning::Time MainWindow::now() const {
    return planning::Time(clock_.elapsed());
}

std::optional<planning::ButtonIndex> MainWindow::indexOf(const QObject* object) const {
    const auto it = std::find(buttons_.begin(), buttons_.end(), object);
    if (object == nullptr || it == buttons_.end()) {
        return std::nullopt;
    }
    return static_cast<planning::ButtonIndex>(it - buttons_.begin());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto button = indexOf(watched);
    if (!button) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Enter:
            model_.hover(button, heldNow(), now());
            apply();
            break;
        case QEvent::Leave:
            // Leaving one button for another: the other's Enter follows.
            if (model_.litButton() == button) {
                model_.hover(std::nullopt, heldNow(), now());
                apply();
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Shift and Ctrl as the event leaves them: a key release of either still
// names it among its modifiers on X11.
bool MainWindow::modifierKey(const QKeyEvent& event, bool down) {
    if (event.key() != Qt::Key_Shift && event.key() != Qt::Key_Control) {
        return false;
    }
    Qt::KeyboardModifiers held = event.modifiers();
    held.setFlag(event.key() == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier, down);
    model_.modifiersChanged(modifiersOf(held), now());
    apply();
    return true;
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    // Qt's coordinates are the design pixels at any whole scale.
    const QPoint at = event->position().toPoint();
    const bool taken = model_.wheel({at.x(), at.y()}, event->angleDelta().y(),
                                    modifiersOf(event->modifiers()), now());
    event->setAccepted(taken);
    apply();
}

// Keys the buttons do not take come up to the window, whether or not a
// window manager has made it the active one; Esc among them.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (modifierKey(*event, true)) {
        return;
    }
    const bool taken =
        model_.key(chordOf(*event), indexOf(focusWidget()), event->isAutoRepeat(), now());
    apply();
    if (!taken) {
        QWidget::keyPressEvent(event);
    }
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!modifierKey(*event, false)) {
        QWidget::keyReleaseEvent(event);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        model_.deactivated(now());
        apply();
    }
    QWidget::changeEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = menuOf(model_.openMenu(now()));
    apply();
    menu->popup(event->globalPos());
}

QMenu* MainWindow::menuOf(const planning::ContextMenu& entries) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("右键菜单"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(label_fonts::mixed());
    menu->setStyleSheet(menuStyle());
    for (const planning::MenuEntry& entry : entries.entries()) {
        switch (entry.kind) {
            case planning::MenuEntry::Kind::Separator: menu->addSeparator(); break;
            case planning::MenuEntry::Kind::Command: {
                QAction* action = menu->addAction(qt(entry.text));
                // Shown beside the entry; the window itself handles the keys.
                action->setShortcut(QKeySequence(qt(entry.shortcut)));
                action->setShortcutContext(Qt::WidgetShortcut);
                action->setEnabled(entry.enabled);
                connect(action, &QAction::triggered, this, [this, command = *entry.command] {
                    model_.run(command, now());
                    apply();
                });
                break;
            }
            case planning::MenuEntry::Kind::Note: {
                // A line to read, not to choose: the keyboard passes over
                // it. The gesture and what it does, in the entries' columns.
                auto* line = new QWidget;
                auto* columns = new QHBoxLayout(line);
                constexpr skin::Menu m = skin::kMenu;
                columns->setContentsMargins(m.paddingLeft, 2, m.paddingRight, 2);
                columns->setSpacing(m.columnGap);
                for (const std::string* part : {&entry.text, &entry.shortcut}) {
                    auto* label = new QLabel(qt(*part), line);
                    label->setFont(label_fonts::mixed());
                    columns->addWidget(label);
                }
                auto* note = new QWidgetAction(menu);
                note->setDefaultWidget(line);
                // For screen readers: both columns, as a menu parts them.
                note->setText(qt(entry.text) + QLatin1Char('\t') + qt(entry.shortcut));
                note->setEnabled(false);
                menu->addAction(note);
                break;
            }
        }
    }
    return menu;
}

void MainWindow::apply() {
    const planning::WindowModel::Changes changes = model_.takeChanges();
    for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
        const auto field = layout::kLabels[i].field;
        if (changes.labels.test(i) || (field && changes.captions.test(sheet::index(*field)))) {
            paintLabel(i);
        }
    }
    if (changes.portrait) {
        const auto shown = model_.portrait();
        const QPixmap picture =
            shown ? pictures::forDevice(qt(pictures::portrait(*shown)), devicePixelRatio())
                  : QPixmap();
        // A portrait covers its box without a see-through pixel, so the
        // window's background beneath it is not painted again first.
        portrait_->setAttribute(Qt::WA_OpaquePaintEvent,
                                !picture.hasAlphaChannel() &&
                                    picture.deviceIndependentSize() == QSizeF(portrait_->size()));
        portrait_->setPixmap(picture);
    }
    if (changes.lit) {
        const auto lit = model_.litButton();
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            buttons_[i]->setLit(lit == i);
        }
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (changes.descriptions.test(i)) {
            describeButton(i);
        }
    }
    if (changes.announcement) {
        announcer_->say(qt(model_.announcement().text));
    }
    if (changes.balloon) {
        showBalloon();
    }
    if (changes.targets) {
        showTargets();
    }
    if (const auto due = model_.nextTick()) {
        ticker_.start(std::max<qint64>(0, (*due - now()).count()));
    } else {
        ticker_.stop();
    }
    if (changes.close && model_.closeRequested()) {
        close();
        return;
    }
    if (changes.notice && model_.noticeOpen()) {
        // A new notice each time, destroyed when it closes.
        {
            NoticeDialog notice(this);
            notice.exec();
        }
        model_.noticeClosed();
        apply();
    }
}

// A label as the model has it: the caption (or, in the difference view, the
// difference), the colour that says how it stands against a pinned build,
// and what a screen reader says of it.
void MainWindow::paintLabel(std::size_t i) {
    QLabel* label = labels_[i];
    label->setText(qt(model_.shownCaption(i)));
    // Every label is a CaptionLabel (addLabels).
    static_cast<CaptionLabel*>(label)->setTextColour(qt(model_.labelColour(i)));
    if (layout::kLabels[i].field) {
        const QString description = qt(model_.description(i));
        if (label->accessibleDescription() != description) {
            label->setAccessibleDescription(description);
        }
    }
}

void MainWindow::showBalloon() {
    forgetPreviewDescription();
    const planning::Balloon& shown = model_.balloon();
    if (!shown.shown()) {
        balloon_->hide();
        return;
    }
    const QString text = qt(shown.text);
    const QSize textSize = balloon_->textSize(text);
    const layout::Size size = planning::balloonSize({textSize.width(), textSize.height()});
    // The screen's room, in the window's own (design) pixels.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = on->availableGeometry().translated(-origin);
    const layout::Rect placed =
        planning::placeBalloon(shown, size, {room.x(), room.y(), room.width(), room.height()});
    balloon_->showText(text, qt(placed).translated(origin));
    if (shown.kind == planning::Balloon::Kind::Preview && shown.button &&
        *shown.button < buttons_.size()) {
        // A screen reader speaks the preview with the button.
        described_ = buttons_[*shown.button];
        ownDescription_ = described_->accessibleDescription();
        described_->setAccessibleDescription(text);
    }
}

void MainWindow::showTargets() {
    if (!model_.targets().open()) {
        if (targets_ != nullptr) {
            targets_->hide();
        }
        return;
    }
    if (targets_ == nullptr) {
        targets_ = new TargetWindow(
            model_, [this] { return now(); }, [this] { apply(); }, this);
    }
    targets_->refresh();
    if (!targets_->isVisible()) {
        targets_->openBeside(this);
    }
}

void MainWindow::describeButton(std::size_t button) {
    const QString description = qt(model_.buttonDescription(button));
    if (buttons_[button] == described_) {
        ownDescription_ = description;
    } else if (buttons_[button]->accessibleDescription() != description) {
        buttons_[button]->setAccessibleDescription(description);
    }
}

void MainWindow::forgetPreviewDescription() {
    if (described_ != nullptr) {
        described_->setAccessibleDescription(ownDescription_);
        described_ = nullptr;
    }
}
