#include "main_window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "caption_label.h"
#include "layout_qt.h"
#include "notice_dialog.h"
#include "picture_button.h"
#include "pictures.h"
#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "preview_tips.h"
#include "skin_tip.h"
#include "skinned_window.h"

using layout::qt;
using planning::Session;

namespace {

// One notch of a mouse wheel, in the eighths of a degree Qt counts.
constexpr int kWheelNotch = 120;

// The skin's colours on the menu: near-black like the bars, cream like the
// painted captions, a bronze frame like the window's.
const auto kMenuStyle = QStringLiteral(
    "QMenu { background-color: #101010; color: #d6cead; border: 1px solid #8a6d3b;"
    " padding: 3px 0px; }"
    "QMenu::item { padding: 3px 16px 3px 12px; background-color: transparent; }"
    "QMenu::item:selected { background-color: #4a3b22; color: #ffffff; }"
    "QMenu::item:disabled { color: #5f5a4c; }"
    "QMenu::separator { height: 1px; background-color: #4a3f2a; margin: 3px 6px; }"
    "QLabel { color: #a89f80; background-color: transparent; padding: 2px 12px; }");

planning::Modifier modifierOf(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) {
        return planning::Modifier::Ctrl;
    }
    if (modifiers & Qt::ShiftModifier) {
        return planning::Modifier::Shift;
    }
    return planning::Modifier::None;
}

// What is held now: for a click, what was held when its mouse event (or
// key) came.
planning::Modifier heldModifier() {
    return modifierOf(QGuiApplication::keyboardModifiers());
}

planning::KeyChord chordOf(const QKeyEvent& event) {
    planning::Key key = planning::Key::Other;
    switch (event.key()) {
        case Qt::Key_Z: key = planning::Key::Z; break;
        case Qt::Key_Y: key = planning::Key::Y; break;
        case Qt::Key_C: key = planning::Key::C; break;
        case Qt::Key_V: key = planning::Key::V; break;
        case Qt::Key_Escape: key = planning::Key::Escape; break;
        case Qt::Key_Plus: key = planning::Key::Plus; break;
        case Qt::Key_Equal: key = planning::Key::Equal; break;
        case Qt::Key_Minus: key = planning::Key::Minus; break;
        default: break;
    }
    return {key, event.modifiers().testFlag(Qt::ControlModifier),
            event.modifiers().testFlag(Qt::ShiftModifier)};
}

// The label font is embedded, so every machine draws the same captions.
// Added before any label asks for it.
void addEmbeddedFonts() {
    static const bool added = [] {
        bool ok = true;
        for (const auto* file : {":/fonts/tahoma-bold.ttf", ":/fonts/kat-cjk-bold.otf"}) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
                qWarning("embedded font %s could not be loaded", file);
                ok = false;
            }
        }
        return ok;
    }();
    Q_UNUSED(added);
}

// The embedded faces at the labels' size and weight.
QFont boldFace(const QStringList& families, QFont::HintingPreference hinting) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(hinting);
    return font;
}

// The embedded Tahoma Bold's outlines have the stems of a regular weight
// (one pixel at 11 px), but it carries bitmaps drawn for 9 to 16 px with the
// bold face's two-pixel stems. Qt takes them only unsmoothed and hinted to
// the pixel, which also gives whole-pixel advances, so no letter stands off
// its neighbours.
QFont labelFont() {
    QFont font = boldFace({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")},
                          QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Tahoma has no Chinese; the embedded CJK face draws the class names at the
// same size and weight, smoothed, and hinted the same on every machine
// whatever the font configuration says.
QFont classNameFont() {
    return boldFace({QStringLiteral("KAT Planner CJK")}, QFont::PreferVerticalHinting);
}

// The balloons' lines mix Latin and Chinese in one run of text: the label
// font's two faces, both smoothed, as the bitmaps the labels draw Latin
// from have no Chinese beside them.
QFont balloonFont() {
    return boldFace({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")},
                    QFont::PreferVerticalHinting);
}

QString portraitPicture(sheet::CharacterClass c) {
    switch (c) {
        case sheet::CharacterClass::狂战士: return QStringLiteral("portrait_berserker");
        case sheet::CharacterClass::魔法师: return QStringLiteral("portrait_mage");
        case sheet::CharacterClass::龙骑士: return QStringLiteral("portrait_dragon_knight");
        case sheet::CharacterClass::圣射手: return QStringLiteral("portrait_holy_archer");
    }
    return {};
}

QString facePicture(layout::Face face) {
    switch (face) {
        case layout::Face::Plus: return QStringLiteral("plus");
        case layout::Face::Minus: return QStringLiteral("minus");
        case layout::Face::Cross: return QStringLiteral("close");
    }
    return {};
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

// How long the copy and paste message stays.
constexpr int kMessageMs = 4000;

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    addEmbeddedFonts();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(qt(layout::kMainTitle));
    setWindowIcon(programIcon());
    new SkinnedWindow(this, QStringLiteral("main_background"),
                      QSize(layout::kMainWidth, layout::kMainHeight));

    // Later siblings lie on top: the buttons over the labels, and the table
    // order decides where two buttons overlap.
    tip_ = new SkinTip(balloonFont(), this);
    tip_->setObjectName(QStringLiteral("预览提示"));
    tips_ = new PreviewTips(
        tip_,
        [this](QAbstractButton* button, Qt::KeyboardModifiers held) {
            return previewOf(button, held);
        },
        this);
    message_ = new SkinTip(balloonFont(), this);
    message_->setObjectName(QStringLiteral("粘贴消息"));
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(kMessageMs);
    connect(&messageTimer_, &QTimer::timeout, message_, &QWidget::hide);

    addLabels();
    addPortraitBox();
    addButtons();

    // Shift and Ctrl turn a preview into the batch's.
    tips_->watchModifiers(this);

    repeatTimer_.setSingleShot(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &MainWindow::repeatHeldButton);

    session_.start();
}

void MainWindow::addLabels() {
    const QFont font = labelFont();
    const QFont classNames = classNameFont();
    // The labels learn the digits' glyphs and spacing together.
    const auto crisp = std::make_shared<CrispText>(font);
    for (const layout::LabelSpec& spec : layout::kLabels) {
        auto* label = new CaptionLabel(qt(spec.placeholder), classNames, this);
        label->setObjectName(qt(spec.name));
        label->setGeometry(qt(spec.rect));
        label->setFont(font);
        label->shareCrispText(crisp);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, qt(spec.color));
        palette.setColor(QPalette::Window, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(false);
        label->setMargin(0);
        if (spec.field) {
            // The caption is the value; the description says which value,
            // as the artwork paints it beside the box.
            label->setAccessibleDescription(qt(spec.painted));
            fields_[sheet::index(*spec.field)] = label;
        }
        if (spec.name == "标签2") {
            // A web address: it looks like a link, but a click does nothing.
            label->setCursor(Qt::PointingHandCursor);
        }
    }
}

void MainWindow::addPortraitBox() {
    portrait_ = new QLabel(this);
    portrait_->setObjectName(qt(layout::kPortraitBoxName));
    portrait_->setGeometry(qt(layout::kPortraitBox));
}

void MainWindow::addButtons() {
    for (const layout::ButtonSpec& spec : layout::kButtons) {
        const QString face = facePicture(spec.face);
        auto* button =
            new PictureButton(face + QStringLiteral("_idle"), face + QStringLiteral("_hot"), this);
        button->setObjectName(qt(spec.name));
        button->setAccessibleName(qt(spec.accessibleName));
        button->place(qt(spec.rect));
        if (const auto op = spec.operation) {
            connectRuleButton(button, *op);
            ruleButtons_.emplace_back(button, *op);
            tips_->watch(button);
        } else {
            connect(button, &QAbstractButton::clicked, this, &QWidget::close);
        }
    }
}

// A press may begin a hold; the click that ends it (on release, over the
// button) joins the hold's step. Labels change within the handler and are
// painted once when it returns, however many clicks a gesture made.
void MainWindow::connectRuleButton(PictureButton* button, sheet::Operation op) {
    button->setProperty("operation", static_cast<int>(op));
    connect(button, &QAbstractButton::pressed, this, [this, op] {
        session_.press(op, heldModifier());
        if (session_.holding()) {
            heldFor_.start();
            repeatTimer_.start(planning::repeat_schedule::dueAt(1));
        }
    });
    connect(button, &QAbstractButton::released, this, [this] {
        repeatTimer_.stop();
        session_.release();
    });
    connect(button, &QAbstractButton::clicked, this,
            [this, op] { session_.click(op, heldModifier(), Session::Step::Continue); });
}

void MainWindow::repeatHeldButton() {
    const std::chrono::milliseconds heldFor(heldFor_.elapsed());
    if (const auto next = session_.repeat(heldFor)) {
        repeatTimer_.start(std::max(*next - heldFor, std::chrono::milliseconds(0)));
    }
}

// The row under the pointer: a value label of the level, an attribute or a
// skill, or one of its buttons.
const planning::Row* MainWindow::rowAt(QPoint pos) const {
    const QWidget* widget = childAt(pos);
    if (widget == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i] == widget) {
            return planning::rowOf(static_cast<sheet::Field>(i));
        }
    }
    return rowOf(widget);
}

const planning::Row* MainWindow::rowOf(const QWidget* widget) {
    const QVariant op = widget ? widget->property("operation") : QVariant();
    return op.isValid() ? planning::rowOf(static_cast<sheet::Operation>(op.toInt())) : nullptr;
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    const planning::Row* row = rowAt(event->position().toPoint());
    if (row == nullptr) {
        wheelTurn_ = 0;
        event->ignore();
        return;
    }
    event->accept();
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / kWheelNotch;
    wheelTurn_ %= kWheelNotch;
    // Each notch is a click, and a step of its own.
    for (int i = 0; i < std::abs(notches); ++i) {
        session_.click(notches > 0 ? row->raise : row->lower, modifierOf(event->modifiers()));
    }
    tips_->refresh();  // a preview showing tells of the sheet as it now is
}

// Keys the buttons do not take come up to the window, whether or not a
// window manager has made it the active one.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    const planning::KeyChord chord = chordOf(*event);
    if (const auto command = planning::commandFor(chord)) {
        run(*command);
        return;
    }
    if (const planning::Row* row = rowOf(focusWidget())) {
        if (const auto op = planning::rowKeyOperation(chord, *row)) {
            // A key held down repeats by itself: its repeats join its step.
            session_.click(*op, planning::Modifier::None,
                           event->isAutoRepeat() ? Session::Step::Continue : Session::Step::New);
            tips_->refresh();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("右键菜单"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(balloonFont());
    menu->setStyleSheet(kMenuStyle);
    const planning::ContextMenu model = session_.menu();
    for (const planning::MenuEntry& entry : model.entries()) {
        switch (entry.kind) {
            case planning::MenuEntry::Kind::Separator: menu->addSeparator(); break;
            case planning::MenuEntry::Kind::Command: {
                QAction* action = menu->addAction(qt(entry.text));
                // Shown beside the entry; the window itself handles the keys.
                action->setShortcut(QKeySequence(qt(entry.shortcut)));
                action->setShortcutContext(Qt::WidgetShortcut);
                action->setEnabled(entry.enabled);
                connect(action, &QAction::triggered, this,
                        [this, command = *entry.command] { run(command); });
                break;
            }
            case planning::MenuEntry::Kind::Note: {
                // A line to read, not to choose: the keyboard passes over it.
                auto* label =
                    new QLabel(qt(entry.text) + QStringLiteral("：") + qt(entry.shortcut));
                label->setFont(balloonFont());
                auto* note = new QWidgetAction(menu);
                note->setDefaultWidget(label);
                note->setText(label->text());
                note->setEnabled(false);
                menu->addAction(note);
                break;
            }
        }
    }
    menu->popup(event->globalPos());
}

void MainWindow::run(planning::Command command) {
    repeatTimer_.stop();
    switch (command) {
        case planning::Command::Undo:
            session_.undo();
            tips_->refresh();
            break;
        case planning::Command::Redo:
            session_.redo();
            tips_->refresh();
            break;
        case planning::Command::Copy: copyBuild(); break;
        case planning::Command::Paste: pasteBuild(); break;
        case planning::Command::Close: close(); break;
    }
}

std::string MainWindow::readCaption(sheet::Field field) const {
    return fields_[sheet::index(field)]->text().toStdString();
}

void MainWindow::writeCaption(sheet::Field field, std::string_view text) {
    fields_[sheet::index(field)]->setText(qt(text));
}

void MainWindow::showPortrait(sheet::CharacterClass c) {
    portrait_->setPixmap(pictures::forDevice(portraitPicture(c), devicePixelRatio()));
}

void MainWindow::openNotice() {
    // A new notice each time, destroyed when it closes.
    NoticeDialog notice(this);
    notice.exec();
}

QString MainWindow::previewOf(const QAbstractButton* button, Qt::KeyboardModifiers held) const {
    for (const auto& [b, op] : ruleButtons_) {
        if (b == button) {
            const int times = planning::clickLimit(op, modifierOf(held));
            return qt(
                planning::previewText(planning::preview(session_.planner(), *this, op, times)));
        }
    }
    return {};
}

void MainWindow::copyBuild() {
    const std::string summary = planning::summaryText(session_.planner(), *this);
    QGuiApplication::clipboard()->setText(qt(summary));
    const bool hasCode =
        std::holds_alternative<planning::Build>(planning::buildOf(session_.planner(), *this));
    showMessage(hasCode ? QStringLiteral("已复制配点摘要和配点码")
                        : QStringLiteral("已复制配点摘要（等级超过 999，没有配点码）"));
}

void MainWindow::pasteBuild() {
    using planning::CodeError;
    std::variant<planning::Build, CodeError> found = CodeError::Empty;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime != nullptr && mime->hasText()) {
        const QString text = mime->text();
        // Measured before it is converted: megabytes are refused unread.
        found = static_cast<std::size_t>(text.size()) > planning::kMaxPasteBytes
                    ? std::variant<planning::Build, CodeError>(CodeError::TooLong)
                    : planning::findBuild(text.toStdString());
    } else if (mime != nullptr && !mime->formats().isEmpty()) {
        found = CodeError::NotText;  // a picture, a file, ...
    }
    if (const auto* error = std::get_if<CodeError>(&found)) {
        showMessage(QStringLiteral("无法粘贴：") + qt(std::string(planning::reasonText(*error))));
        return;
    }
    const planning::Build& build = std::get<planning::Build>(found);
    // One step of the history, however many clicks the build takes.
    planning::restore(build, session_, *this);
    tips_->refresh();
    showMessage(QStringLiteral("已粘贴配点：%1 %2 级")
                    .arg(layout::qt(sheet::className(build.shown)))
                    .arg(build.level));
}

void MainWindow::showMessage(const QString& text) {
    // Near the window: over its attack panel, below the level and class.
    message_->showCentred(text, mapToGlobal(QPoint(width() / 2, 110)));
    messageTimer_.start();
}
