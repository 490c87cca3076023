#include "main_window.h"

#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QShortcut>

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

namespace {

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

// The embedded Tahoma Bold's outlines have the stems of a regular weight
// (one pixel at 11 px), but it carries bitmaps drawn for 9 to 16 px with the
// bold face's two-pixel stems. Qt takes them only unsmoothed and hinted to
// the pixel, which also gives whole-pixel advances, so no letter stands off
// its neighbours.
QFont labelFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")});
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Tahoma has no Chinese; the embedded CJK face draws the class names at the
// same size and weight, smoothed, and hinted the same on every machine
// whatever the font configuration says.
QFont classNameFont() {
    QFont font;
    font.setFamilies({QStringLiteral("KAT Planner CJK")});
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// The balloons' lines mix Latin and Chinese in one run of text: the label
// font's two faces, both smoothed, as the bitmaps the labels draw Latin
// from have no Chinese beside them.
QFont balloonFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")});
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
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
        tip_, [this](QAbstractButton* button) { return previewOf(button); }, this);
    message_ = new SkinTip(balloonFont(), this);
    message_->setObjectName(QStringLiteral("粘贴消息"));
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(kMessageMs);
    connect(&messageTimer_, &QTimer::timeout, message_, &QWidget::hide);

    addLabels();
    addPortraitBox();
    addButtons();

    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &MainWindow::copyBuild);
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &MainWindow::pasteBuild);

    planner_.startClass(*this);
}

void MainWindow::addLabels() {
    const QFont font = labelFont();
    const QFont classNames = classNameFont();
    for (const layout::LabelSpec& spec : layout::kLabels) {
        auto* label = new CaptionLabel(qt(spec.placeholder), classNames, this);
        label->setObjectName(qt(spec.name));
        label->setGeometry(qt(spec.rect));
        label->setFont(font);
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
            connect(button, &QAbstractButton::clicked, this,
                    [this, op = *op] { planner_.run(op, *this); });
            ruleButtons_.emplace_back(button, *op);
            tips_->watch(button);
        } else {
            connect(button, &QAbstractButton::clicked, this, &QWidget::close);
        }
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

QString MainWindow::previewOf(const QAbstractButton* button) const {
    for (const auto& [b, op] : ruleButtons_) {
        if (b == button) {
            return qt(planning::previewText(planning::preview(planner_, *this, op)));
        }
    }
    return {};
}

void MainWindow::copyBuild() {
    const std::string summary = planning::summaryText(planner_, *this);
    QGuiApplication::clipboard()->setText(qt(summary));
    const bool hasCode =
        std::holds_alternative<planning::Build>(planning::buildOf(planner_, *this));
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
    planning::restore(build, planner_, *this);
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
