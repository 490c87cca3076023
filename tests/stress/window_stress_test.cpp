// A long seeded run of random clicks through the real main window, on Qt's
// offscreen platform: real mouse clicks on the picture buttons, the notice
// closed by its OK button or by Esc, and a repaint after every click. After
// every click the window must agree with
//  - a plain table host running the same clicks in lockstep (every caption,
//    the class shown, the portrait, the notices opened),
//  - the closed form of the class tables (every number and both attack
//    ranges follow from the level, the attributes and the skills alone;
//    points are conserved; nothing falls below its profile),
// and every number field must hold the plain decimal text of a whole number.
//
// The clicks come in stretches, each with its own random weight per button
// (some stretches only raise, some only lower, some never change class), so
// the run reaches deep builds, empties the points, meets every guard and
// returns every field to its floor, instead of hovering near the start.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "closed_form.h"
#include "sheet/number.h"
#include "sheet_support.h"
#include "tests/qt/window_driver.h"
#include "planning/layout.h"
#include "qt/layout_qt.h"
#include "qt/main_window.h"
#include "qt/pictures.h"

namespace {

using layout::qt;
using sheet::CharacterClass;
using sheet::Field;
using sheet::Operation;

// Fixed, so a failure is reproduced by running the test again; the clicks
// can be raised for a longer run (STRESS_CLICKS=1000000).
constexpr std::uint32_t kSeed = 0x5eed2024;
constexpr int kDefaultClicks = 200'000;
constexpr int kStretch = 1'000;

int clicksToRun() {
    if (const char* n = std::getenv("STRESS_CLICKS")) {
        return std::atoi(n);
    }
    return kDefaultClicks;
}

QString portraitPicture(CharacterClass c) {
    switch (c) {
        case CharacterClass::狂战士: return QStringLiteral("portrait_berserker");
        case CharacterClass::魔法师: return QStringLiteral("portrait_mage");
        case CharacterClass::龙骑士: return QStringLiteral("portrait_dragon_knight");
        case CharacterClass::圣射手: return QStringLiteral("portrait_holy_archer");
    }
    return {};
}

bool isClassStep(Operation op) {
    return op == Operation::NextClass || op == Operation::PreviousClass;
}

// The plain decimal text of a whole number: "0", "7", "-12"; no sign on
// zero, no leading zeros, nothing else.
bool isWholeNumberText(const std::string& text, long long* value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, *value);
    if (error != std::errc() || stop != end) {
        return false;
    }
    const std::size_t digits = text.size() - (text[0] == '-' ? 1 : 0);
    const char first = text[text.size() - digits];
    return (first != '0' || digits == 1) && text != "-0";
}

// An attack bound's text; absent reads as empty.
std::string textOf(const std::optional<std::string>& bound) {
    return bound.value_or(std::string());
}

struct Tally {
    long clicked = 0;
    long accepted = 0;
};

// The main window with a table host beside it that gets the same clicks.
class WindowStress : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        for (const layout::ButtonSpec& spec : layout::kButtons) {
            auto* button = driver::child(&window_, qt(spec.name));
            allButtons_.push_back(button);
            if (spec.operation) {
                buttons_[static_cast<std::size_t>(*spec.operation)] = button;
            }
        }
        for (const layout::LabelSpec& spec : layout::kLabels) {
            auto* label = driver::child<QLabel>(&window_, qt(spec.name));
            if (spec.field) {
                fields_[sheet::index(*spec.field)] = label;
            } else {
                staticLabels_.emplace_back(label, label->text());
            }
        }
        portraitBox_ = driver::child<QLabel>(&window_, qt(layout::kPortraitBoxName));
        for (CharacterClass c : sheet_test::kAllClasses) {
            portraits_[static_cast<std::size_t>(c) - 1] =
                pictures::forDevice(portraitPicture(c), window_.devicePixelRatio()).toImage();
        }

        // Closes each notice from inside its modal loop, as soon as it is open
        // (the driver's own hook looks every 5 ms, which thousands of notices
        // would turn into most of the run).
        noticeHook_.setSingleShot(true);
        noticeHook_.setInterval(0);
        QObject::connect(&noticeHook_, &QTimer::timeout, [this] { whileNoticeIsOpen(); });
    }

    // One click on the button of `op`, with the notice handled should it open.
    void click(Operation op) {
        if (isClassStep(op)) {
            noticeHook_.start();
        }
        driver::click(buttons_[static_cast<std::size_t>(op)]);
        noticeHook_.stop();
        // Let the window repaint what the click changed, as it would on screen.
        QCoreApplication::processEvents();
    }

    void whileNoticeIsOpen() {
        QWidget* notice = QApplication::activeModalWidget();
        if (!notice) {
            noticeHook_.start();  // not shown yet: look again on the next turn
            return;
        }
        ++noticesSeen_;
        if (notice->objectName() != QStringLiteral("提示窗口")) {
            problem_ += "a modal window other than the notice opened; ";
        }
        // Behind it the main window already shows the new class, name and
        // portrait.
        const std::string shownName = fields_[sheet::index(Field::职业框)]->text().toStdString();
        bool placeholderShown = false;
        for (CharacterClass c : {CharacterClass::龙骑士, CharacterClass::圣射手}) {
            if (shownName == sheet::className(c)) {
                placeholderShown =
                    portraitBox_->pixmap().toImage() == portraits_[static_cast<std::size_t>(c) - 1];
            }
        }
        if (!placeholderShown) {
            problem_ += "behind the notice the main window does not show a class to come; ";
        }
        // The main window takes no click while the notice is open, not even
        // on its close button.
        if (rng_() % 4 == 0) {
            const auto before = driver::captions(&window_);
            driver::click(allButtons_[rng_() % allButtons_.size()]);
            if (driver::captions(&window_) != before || !window_.isVisible()) {
                problem_ += "the main window took a click while the notice was open; ";
            }
        }
        if (rng_() % 2 == 0) {
            ++closedByOk_;
            driver::click(driver::child(notice, QStringLiteral("超级按钮1")));
        } else {
            ++closedByEsc_;
            driver::key(notice, Qt::Key_Escape);
        }
    }

    // Everything the window shows against the model and the rules; empty
    // when all agree.
    std::string check() {
        std::ostringstream out;
        if (!problem_.empty()) {
            out << problem_;
            problem_.clear();
        }
        if (QApplication::activeModalWidget()) {
            out << "the notice is still open; ";
        }
        if (!window_.isVisible()) {
            out << "the main window closed; ";
        }
        if (noticesSeen_ != model_.host.noticeCount()) {
            out << noticesSeen_ << " notices opened, the rules opened " << model_.host.noticeCount()
                << "; ";
        }

        // Every caption is the model's.
        std::array<std::string, sheet::kFieldCount> shown;
        for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
            shown[i] = fields_[i]->text().toStdString();
            if (shown[i] != model_.host.captions()[i]) {
                out << sheet::kFieldNames[i] << " shows \"" << shown[i] << "\", the rules wrote \""
                    << model_.host.captions()[i] << "\"; ";
            }
        }
        for (const auto& [label, text] : staticLabels_) {
            if (label->text() != text) {
                out << label->objectName().toStdString() << " changed; ";
            }
        }

        // The class shown: its name, its roster position, its portrait.
        const auto position = model_.planner.variables().职业序号;
        const auto shownClass = static_cast<CharacterClass>(position);
        if (position < 1 || position > sheet::kClassCount) {
            out << "职业序号 is " << position << "; ";
            return out.str();
        }
        if (shown[sheet::index(Field::职业框)] != sheet::className(shownClass)) {
            out << "职业框 does not name class " << position << "; ";
        }
        if (model_.host.portrait() != shownClass ||
            portraitBox_->pixmap().toImage() != portraits_[position - 1]) {
            out << "图片框1 does not show the portrait of class " << position << "; ";
        }
        if (shownClass == CharacterClass::狂战士 || shownClass == CharacterClass::魔法师) {
            numbersOf_ = shownClass;
        }

        // Whole numbers that follow from the sources by the class tables.
        stress::Numbers numbers;
        for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
            if (stress::isNumberField(static_cast<Field>(i)) &&
                !isWholeNumberText(shown[i], &numbers.fields[i])) {
                out << sheet::kFieldNames[i] << " shows \"" << shown[i]
                    << "\", not a whole number; ";
            }
        }
        const sheet::ProgramVariables& v = model_.planner.variables();
        const std::array bounds{&v.物理攻击下限, &v.物理攻击上限, &v.魔法攻击下限, &v.魔法攻击上限};
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            const std::string text(textOf(*bounds[i]));
            if (!text.empty() && !isWholeNumberText(text, &numbers.bounds[i])) {
                out << "attack bound " << i << " is \"" << text << "\"; ";
            }
        }
        out << stress::differences(numbersOf_, numbers);

        // The range labels show the bounds the rules keep.
        const std::string physical =
            sheet::rangeText(textOf(v.物理攻击下限), textOf(v.物理攻击上限));
        if (shown[sheet::index(Field::物理攻击框)] != physical) {
            out << "物理攻击框 is not " << physical << "; ";
        }
        const std::string magic =
            numbersOf_ == CharacterClass::魔法师
                ? sheet::rangeText(textOf(v.魔法攻击下限), textOf(v.魔法攻击上限))
                : std::string("-");
        if (shown[sheet::index(Field::魔法攻击框)] != magic) {
            out << "魔法攻击框 is not " << magic << "; ";
        }
        return out.str();
    }

    // The operation for one click, by this stretch's weights.
    Operation pick() {
        if (!classSteps_ && !numbersShown()) {
            return towardsAFullClass_;
        }
        std::uint32_t r = rng_() % totalWeight_;
        for (int op = 0; op < sheet::kOperationCount; ++op) {
            if (r < weights_[op]) {
                return static_cast<Operation>(op);
            }
            r -= weights_[op];
        }
        return Operation::RaiseLevel;
    }

    void newStretch() {
        // A class step to a full class throws the build away, so only one
        // stretch in three steps through the classes. The others build: they
        // first step on to a full class if a placeholder is shown, then stay.
        classSteps_ = rng_() % 3 == 0;
        towardsAFullClass_ = rng_() % 2 ? Operation::NextClass : Operation::PreviousClass;
        totalWeight_ = 0;
        for (int op = 0; op < sheet::kOperationCount; ++op) {
            const bool step = isClassStep(static_cast<Operation>(op));
            weights_[op] = step ? (classSteps_ ? 1 + rng_() % 2 : 0) : rng_() % 5;
            totalWeight_ += weights_[op];
        }
        if (totalWeight_ == 0) {
            weights_[static_cast<int>(Operation::RaiseLevel)] = totalWeight_ = 1;
        }
    }

    // True while a full class is shown, so its rules apply.
    bool numbersShown() const {
        const auto shown = static_cast<CharacterClass>(model_.planner.variables().职业序号);
        return shown == CharacterClass::狂战士 || shown == CharacterClass::魔法师;
    }

    MainWindow window_;
    sheet_test::Sheet model_;  // started as the window starts
    std::mt19937 rng_{kSeed};
    std::array<QAbstractButton*, sheet::kOperationCount> buttons_{};
    std::vector<QAbstractButton*> allButtons_;
    std::array<QLabel*, sheet::kFieldCount> fields_{};
    std::vector<std::pair<QLabel*, QString>> staticLabels_;
    QLabel* portraitBox_ = nullptr;
    std::array<QImage, sheet::kClassCount> portraits_;
    QTimer noticeHook_;
    CharacterClass numbersOf_ = CharacterClass::狂战士;
    std::array<std::uint32_t, sheet::kOperationCount> weights_{};
    std::uint32_t totalWeight_ = 0;
    bool classSteps_ = false;
    Operation towardsAFullClass_ = Operation::NextClass;
    int noticesSeen_ = 0;
    int closedByOk_ = 0;
    int closedByEsc_ = 0;
    std::string problem_;
};

TEST_F(WindowStress, EveryClickKeepsTheWindowOnTheRules) {
    const int clicks = clicksToRun();
    std::array<Tally, sheet::kOperationCount> tally{};
    std::deque<Operation> recent;
    long long deepestLevel = 1;
    qint64 plainClicksNs = 0;   // clicks themselves, checks not included
    qint64 noticeClicksNs = 0;  // clicks that opened and closed a notice
    QElapsedTimer timer;
    timer.start();

    ASSERT_EQ(check(), "") << "at start";
    for (int i = 0; i < clicks; ++i) {
        if (i % kStretch == 0) {
            newStretch();
        }
        const Operation op = pick();
        recent.push_back(op);
        if (recent.size() > 12) {
            recent.pop_front();
        }
        const int noticesBefore = noticesSeen_;
        const qint64 clickStarted = timer.nsecsElapsed();
        click(op);
        (noticesSeen_ > noticesBefore ? noticeClicksNs : plainClicksNs) +=
            timer.nsecsElapsed() - clickStarted;
        Tally& t = tally[static_cast<std::size_t>(op)];
        ++t.clicked;
        t.accepted += model_.click(op) ? 1 : 0;

        const std::string wrong = check();
        if (!wrong.empty()) {
            std::ostringstream last;
            for (Operation o : recent) {
                last << sheet::operationName(o) << " ";
            }
            FAIL() << "after click " << i + 1 << " (" << sheet::operationName(op)
                   << "; the last clicks: " << last.str() << "): " << wrong;
        }
        deepestLevel = std::max(deepestLevel, std::atoll(model_[Field::等级框].c_str()));
    }

    // The close button, once, at the very end.
    driver::click(driver::child(&window_, QStringLiteral("超级按钮15")));
    EXPECT_FALSE(window_.isVisible());

    const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    std::printf(
        "%d clicks in %.1f s (%.1f us a click, checks included), %d notices "
        "(%d closed by OK, %d by Esc), deepest level %lld\n",
        clicks, seconds, seconds * 1e6 / std::max(clicks, 1), noticesSeen_, closedByOk_,
        closedByEsc_, deepestLevel);
    const int plainClicks = clicks - noticesSeen_;
    std::printf("  a click: %.1f us; a click that opens and closes the notice: %.1f us\n",
                static_cast<double>(plainClicksNs) / 1e3 / std::max(plainClicks, 1),
                static_cast<double>(noticeClicksNs) / 1e3 / std::max(noticesSeen_, 1));
    for (int op = 0; op < sheet::kOperationCount; ++op) {
        std::printf("  %-14s %7ld clicked, %7ld accepted\n",
                    std::string(sheet::operationName(static_cast<Operation>(op))).c_str(),
                    tally[op].clicked, tally[op].accepted);
    }

    // The run reached what it is meant to: every button, both ways out of
    // the notice, and every guard both passed and refused.
    if (clicks < kDefaultClicks) {
        return;
    }
    EXPECT_GE(closedByOk_, 100);
    EXPECT_GE(closedByEsc_, 100);
    EXPECT_GE(deepestLevel, 100);
    for (int op = 0; op < sheet::kOperationCount; ++op) {
        const auto operation = static_cast<Operation>(op);
        const Tally& t = tally[op];
        EXPECT_GE(t.accepted, 100) << sheet::operationName(operation);
        const bool alwaysRuns = isClassStep(operation) || operation == Operation::RaiseLevel;
        if (!alwaysRuns) {
            EXPECT_GE(t.clicked - t.accepted, 100) << sheet::operationName(operation);
        }
    }
}

// The offscreen platform cannot cut a window's outline, and says so for
// every notice; everything else Qt says is kept.
QtMessageHandler qtHandler = nullptr;
void dropMaskWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QStringLiteral("does not support setting window masks"))) {
        qtHandler(type, context, text);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    qtHandler = qInstallMessageHandler(dropMaskWarnings);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
