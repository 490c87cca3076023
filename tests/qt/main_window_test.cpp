// The main window through real clicks: its controls where the artwork has
// them, the start state, the class buttons and the notice, builds planned
// with the buttons, dragging, the keyboard and the end of the program.

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "qt/main_window.h"
#include "qt/notice_dialog.h"
#include "qt/picture_button.h"
#include "window_driver.h"

using driver::child;
using driver::click;

namespace {

// The sheet's fields in the order of the profiles below.
const QStringList kFields = {
    QStringLiteral("等级框"),       QStringLiteral("职业框"),       QStringLiteral("物理攻击框"),
    QStringLiteral("魔法攻击框"),   QStringLiteral("物理防御框"),   QStringLiteral("魔法防御框"),
    QStringLiteral("攻击成功率框"), QStringLiteral("爆击率框"),     QStringLiteral("回避率框"),
    QStringLiteral("攻击速度框"),   QStringLiteral("移动速度框"),   QStringLiteral("HP框"),
    QStringLiteral("MP框"),         QStringLiteral("力量框"),       QStringLiteral("敏捷框"),
    QStringLiteral("体力框"),       QStringLiteral("智慧框"),       QStringLiteral("精神框"),
    QStringLiteral("职业技能一框"), QStringLiteral("职业技能二框"), QStringLiteral("剩余属性点框"),
    QStringLiteral("HP恢复框"),     QStringLiteral("MP恢复框"),
};

using Sheet = QStringList;  // captions of kFields, in order

// The sheet of 狂战士 at level 1, entry for entry against kFields: the physical attack range first,
// then defences and rates, HP 200 and MP 20, and 26, 13, 27, 4 and 10 for the five attributes. A
// field inserted into kFields shifts the entries after it, so both profiles and the planned builds
// further down have to grow at the same place.
const Sheet kBerserkerProfile = {
    "1",  "狂战士", "3 ~ 8", "-",  "34", "1",  "73", "6", "14", "102", "100", "200",
    "20", "26",     "13",    "27", "4",  "10", "0",  "0", "0",  "3",   "3",
};
// The last three entries are the points left to spend and the HP and MP regeneration, so a fresh
// 魔法师 has 0 points and regenerates 2 and 5.
const Sheet kMageProfile = {
    "1",   "魔法师", "0 ~ 2", "8 ~ 12", "30", "3",  "72", "3", "13", "101", "100", "150",
    "232", "8",      "12",    "13",     "25", "22", "0",  "0", "0",  "2",   "5",
};

// Reads the captions by object name in kFields order, so two sheets compare index by index and one
// list comparison covers the 23 fields at once. The texts are copies: a sheet taken before a click
// keeps the old captions.
Sheet sheetOf(const MainWindow& window) {
    Sheet sheet;
    for (const QString& field : kFields) {
        sheet << child<QLabel>(&window, field)->text();
    }
    return sheet;
}

// Takes the sheet by value, so the caller's copy stays as it was and calls can be nested to change
// several fields. The field has to be one of kFields, since indexOf gives -1 for other names and
// that is no valid index.
Sheet with(Sheet sheet, const QString& field, const QString& caption) {
    sheet[kFields.indexOf(field)] = caption;
    return sheet;
}

// QImage equality compares the pixel format as well as the pixels, so the pixmap is brought to one
// fixed format before the tests hold it against driver::picture.
QImage portraitOf(const MainWindow& window) {
    return child<QLabel>(&window, QStringLiteral("图片框1"))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Clicks `button` of the main window, which opens the notice; checks what
// the player sees while it is open, tries the main window's buttons (they
// must not react), then closes it with OK.
void clickIntoNotice(MainWindow& window, const QString& button, int* noticesSeen = nullptr) {
    // The callback is set up before the click at the end, because that click is expected to return
    // only once the notice has closed. A failed check in here returns from the lambda alone, not
    // from the test function.
    driver::whenModalOpens([&window, noticesSeen](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("提示窗口"));
        QVERIFY(modal->isVisible());
        // The counter tells a caller that the callback really ran, and with it the checks below.
        // Null means the caller does not ask.
        if (noticesSeen) {
            ++*noticesSeen;
        }
        // Each click would leave a trace if it got through: the next class and the raised skill in
        // the captions, the close button in the window's visibility. The captions are therefore
        // read before the clicks and compared after them.
        const auto before = driver::captions(&window);
        click(child(&window, QStringLiteral("超级按钮16")));
        click(child(&window, QStringLiteral("超级按钮6")));
        click(child(&window, QStringLiteral("超级按钮15")));
        QCOMPARE(driver::captions(&window), before);
        QVERIFY(window.isVisible());
        click(child(modal, QStringLiteral("超级按钮1")));
    });
    click(child(&window, button));
    // The callback has pressed OK by now, so no modal widget may be left; an open one would keep
    // later clicks of the test from reaching the main window.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// One step of a planned build: the object name of a button in UTF-8, held as a pointer to a string
// literal, and how often it is clicked in a row.
struct Press {
    const char* button;
    int times;
};

// The pixels of the one-pixel ring just outside `around` that no other
// control covers, and how many of them are cream.
struct Ring {
    int visible = 0;
    int cream = 0;
};

// Works in window coordinates throughout. That fits because the buttons are direct children of the
// window, so their geometry is relative to it, and because the grab has one pixel for each unit at
// a device pixel ratio of 1.
Ring ringAround(QWidget& window, const QWidget& control) {
    const QImage shot = window.grab().toImage();
    const QRect around = control.geometry();
    QRegion others;
    // A neighbouring button can lie over part of the ring and hide it, so the areas of the other
    // buttons are gathered first and left out of the count.
    for (const QWidget* child : window.findChildren<QAbstractButton*>()) {
        if (child != &control) {
            others += child->geometry();
        }
    }
    Ring ring;
    // A 16 by 16 button gives an outer square of 18 by 18, which leaves 324 - 256 = 68 ring
    // pixels. QRect::bottom() and right() are the last row and column inside, hence the loops that
    // include them.
    const QRect outer = around.adjusted(-1, -1, 1, 1);
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (around.contains(x, y) || others.contains(QPoint(x, y))) {
                continue;
            }
            ++ring.visible;
            // The comparison yields 0 or 1, which is added as it is. RGB_MASK drops the alpha
            // byte, so only the colour itself has to match.
            ring.cream += (shot.pixel(x, y) & RGB_MASK) == (qRgb(214, 206, 173) & RGB_MASK);
        }
    }
    return ring;
}

}  // namespace

// Lets a vector of presses travel through addColumn and QFETCH as a QVariant. The macro
// specialises a template of Qt's own and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Press>)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheBerserkerProfileBeforeItIsShown();
    // Qt Test pairs the functions by name: the one ending in _data fills a table, then its partner
    // runs once for each row. Renaming one of the two without the other breaks the pair.
    void controlsLieWhereTheArtworkHasThem_data();
    void controlsLieWhereTheArtworkHasThem();
    void windowIsFramelessFixedAndCentred();
    void classButtonsStepThroughTheRosterBothWays_data();
    void classButtonsStepThroughTheRosterBothWays();
    void placeholderClassKeepsThePlannedNumbers();
    void buildIsPlannedWithTheButtons_data();
    void buildIsPlannedWithTheButtons();
    void staticLabelsNeverChange();
    void dragsFromAnywhereButAButton_data();
    void dragsFromAnywhereButAButton();
    void buttonClickIsNeverTakenForADrag();
    void tabFocusesTheButtonsAndSpacePressesThem();
    void screenReadersGetNamesAndDescriptions();
    void closingEndsTheProgramWithStatusZero_data();
    void closingEndsTheProgramWithStatusZero();
};

// The window is never shown here, so the sheet and the portrait must already be filled in when the
// constructor returns.
void MainWindowTest::startsWithTheBerserkerProfileBeforeItIsShown() {
    MainWindow window;
    QVERIFY(!window.isVisible());
    QCOMPARE(sheetOf(window), kBerserkerProfile);
    QCOMPARE(portraitOf(window), driver::picture(QStringLiteral("portrait_berserker")));
    // The profile covers only the labels in kFields. This loop goes over the other labels of the
    // window as well and fails if one still holds a filler caption.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        for (const char* placeholder : {"999", "9999", "999 ~ 999"}) {
            QVERIFY2(label->text() != QLatin1String(placeholder), qPrintable(label->objectName()));
        }
    }
}

// One row for each control, with its rectangle in window coordinates. The name serves twice, as
// the row's title and as the object name to look up.
void MainWindowTest::controlsLieWhereTheArtworkHasThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("color");  // invalid: not a label
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    // Pictures and buttons leave the colour as {}, which makes an invalid QColor; the test stops
    // before the label checks when it finds one. The buttons stand apart already because they are
    // PictureButtons.
    const struct {
        const char* name;
        QRect rect;
        QColor color;
    } controls[] = {
        {"等级框", {72, 33, 32, 14}, white},
        {"标签2", {123, 33, 100, 14}, white},
        {"职业框", {123, 54, 47, 14}, white},
        {"物理攻击框", {120, 106, 88, 14}, white},
        {"魔法攻击框", {120, 128, 88, 14}, white},
        {"物理防御框", {109, 162, 88, 14}, white},
        {"魔法防御框", {109, 183, 88, 14}, white},
        {"攻击成功率框", {288, 162, 43, 14}, white},
        {"爆击率框", {288, 183, 43, 14}, white},
        {"回避率框", {105, 204, 43, 14}, white},
        {"攻击速度框", {288, 204, 43, 14}, white},
        {"移动速度框", {105, 225, 43, 14}, white},
        {"HP框", {93, 256, 43, 14}, red},
        {"MP框", {260, 257, 43, 14}, QColor(0, 96, 192)},
        {"力量框", {95, 289, 43, 14}, white},
        {"敏捷框", {95, 310, 43, 14}, white},
        {"体力框", {95, 331, 43, 14}, white},
        {"智慧框", {95, 352, 43, 14}, white},
        {"精神框", {95, 374, 43, 14}, white},
        {"职业技能一框", {264, 297, 43, 14}, white},
        {"职业技能二框", {264, 323, 43, 14}, white},
        {"剩余属性点框", {295, 374, 43, 14}, white},
        {"HP恢复框", {95, 405, 43, 14}, red},
        {"MP恢复框", {267, 405, 43, 14}, QColor(0, 136, 255)},
        {"标签24", {47, 435, 28, 14}, white},
        {"标签21", {113, 435, 28, 14}, white},
        {"标签25", {180, 435, 28, 14}, white},
        {"标签26", {249, 435, 28, 14}, white},
        {"标签27", {315, 435, 28, 14}, white},
        {"图片框1", {274, 30, 72, 60}, {}},
        {"超级按钮15", {347, 3, 16, 15}, {}},
        {"超级按钮18", {234, 32, 16, 16}, {}},
        {"超级按钮19", {248, 32, 16, 16}, {}},
        {"超级按钮16", {234, 53, 16, 16}, {}},
        {"超级按钮17", {249, 53, 16, 16}, {}},
        {"超级按钮1", {145, 288, 16, 16}, {}},
        {"超级按钮8", {161, 288, 16, 16}, {}},
        {"超级按钮2", {145, 309, 16, 16}, {}},
        {"超级按钮9", {161, 309, 16, 16}, {}},
        {"超级按钮3", {145, 330, 16, 16}, {}},
        {"超级按钮10", {161, 330, 16, 16}, {}},
        {"超级按钮4", {145, 351, 16, 16}, {}},
        {"超级按钮11", {161, 351, 16, 16}, {}},
        {"超级按钮5", {145, 373, 16, 16}, {}},
        {"超级按钮12", {161, 373, 16, 16}, {}},
        {"超级按钮6", {314, 296, 16, 16}, {}},
        {"超级按钮13", {330, 296, 16, 16}, {}},
        {"超级按钮7", {314, 322, 16, 16}, {}},
        {"超级按钮14", {330, 322, 16, 16}, {}},
    };
    for (const auto& c : controls) {
        QTest::newRow(c.name) << QString::fromUtf8(c.name) << c.rect << c.color;
    }
}

void MainWindowTest::controlsLieWhereTheArtworkHasThem() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QColor, color);
    MainWindow window;
    auto* control = child<QWidget>(&window, name);
    // The rectangles are relative to the window, so a control nested in another widget would
    // report a position in the wrong coordinates.
    QCOMPARE(control->parentWidget(), &window);
    // The cast gives null for labels, so buttons take this branch and return, and only labels and
    // the portrait reach the checks below it. For a button, the area and the whole widget have to
    // agree.
    if (auto* button = qobject_cast<PictureButton*>(control)) {
        QCOMPARE(button->area(), rect);
        QCOMPARE(button->geometry(), rect);  // its faces fit it exactly
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        return;
    }
    QCOMPARE(control->geometry(), rect);
    // The portrait ends here: it has a place but no caption to check.
    if (!color.isValid()) {
        return;
    }
    auto* label = qobject_cast<QLabel*>(control);
    QVERIFY(label);
    QCOMPARE(label->font().families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(label->font().pixelSize(), 11);
    QCOMPARE(label->font().weight(), QFont::Bold);
    QCOMPARE(label->palette().color(QPalette::WindowText), color);
    // A palette colour reaches the screen only when the widget fills its background, so the
    // grabbed corner pixel is checked too. The caption is centred and does not touch that corner.
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::black));
    // The box is black wherever the caption leaves it.
    QCOMPARE(label->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The web address is the one label with a hand cursor. The others set the arrow and so differ
    // from the buttons, which show the hand.
    QCOMPARE(label->cursor().shape(), name == "标签2" ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The caption fits its box: nothing the sheet shows is clipped.
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= rect.width(),
             qPrintable(label->text()));
}

void MainWindowTest::windowIsFramelessFixedAndCentred() {
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("主窗口"));
    QCOMPARE(window.windowTitle(), QStringLiteral("KAT虚拟配点程序 VER.1.5."));
    QVERIFY(window.isWindow());
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.size(), QSize(377, 540));
    // Equal minimum and maximum sizes are what makes the window fixed, as neither the user nor a
    // layout can then resize it.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    window.show();
    // The position is read only after the window system has exposed the window, since it may still
    // change until then.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    // QRect::center() rounds to whole pixels, so a window placed exactly in the middle can still
    // differ by one in either direction.
    QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
}

// The four classes form a circle. Five clicks go once round it and one step further, which shows
// that the wrap at the end leads back into the same order; the second row runs the circle the
// other way.
void MainWindowTest::classButtonsStepThroughTheRosterBothWays_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("classes");  // shown after each click
    QTest::newRow("next") << QStringLiteral("超级按钮16")
                          << QStringList{"魔法师", "龙骑士", "圣射手", "狂战士", "魔法师"};
    QTest::newRow("previous") << QStringLiteral("超级按钮17")
                              << QStringList{"圣射手", "龙骑士", "魔法师", "狂战士", "圣射手"};
}

void MainWindowTest::classButtonsStepThroughTheRosterBothWays() {
    QFETCH(QString, button);
    QFETCH(QStringList, classes);
    // Maps a class name to its portrait and its starting sheet. A null sheet marks a placeholder
    // class, which opens the notice and has no numbers of its own.
    const std::map<QString, std::pair<QString, const Sheet*>> roster = {
        {"狂战士", {"portrait_berserker", &kBerserkerProfile}},
        {"魔法师", {"portrait_mage", &kMageProfile}},
        {"龙骑士", {"portrait_dragon_knight", nullptr}},
        {"圣射手", {"portrait_holy_archer", nullptr}},
    };
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int notices = 0;
    for (const QString& shown : classes) {
        // Taken anew before each click because placeholders inherit whatever was shown. Going
        // forward, 龙骑士 and then 圣射手 both keep the numbers of 魔法师, and 狂战士 brings its own again.
        const Sheet before = sheetOf(window);
        const auto& [portrait, profile] = roster.at(shown);
        if (profile) {
            click(child(&window, button));
            QCOMPARE(sheetOf(window), *profile);
        } else {
            // The count must rise by exactly one for this click. No notice at all would leave it
            // unchanged and a second one would overshoot it.
            const int expected = notices + 1;
            clickIntoNotice(window, button, &notices);
            QCOMPARE(notices, expected);
            // A placeholder shows its name and portrait; every number stays.
            QCOMPARE(sheetOf(window), with(before, "职业框", shown));
            // Each notice is destroyed when it closes.
            QVERIFY(window.findChildren<NoticeDialog*>().isEmpty());
        }
        QCOMPARE(portraitOf(window), driver::picture(portrait));
    }
}

// Follows one plan through a placeholder class and back, to tell apart what the placeholder keeps,
// what it still allows and what a full class resets.
void MainWindowTest::placeholderClassKeepsThePlannedNumbers() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    click(child(&window, "超级按钮16"));  // 魔法师
    click(child(&window, "超级按钮18"), 2);
    click(child(&window, "超级按钮4"), 2);
    // Two levels bring 10 points and two points of wisdom use 2, so this sheet holds 8 unspent
    // points. The checks below count on that number.
    const Sheet planned = sheetOf(window);
    clickIntoNotice(window, "超级按钮16");  // 龙骑士
    QCOMPARE(sheetOf(window), with(planned, "职业框", "龙骑士"));
    // Level and attribute rules need a full class; the skill rules do not.
    click(child(&window, "超级按钮18"));
    // There are 8 points to spend, so a refusal of this strength raise comes from the class and
    // not from a lack of points.
    click(child(&window, "超级按钮1"));
    click(child(&window, "超级按钮6"));
    // Only the last of the three clicks counts: skill one goes from 0 to 1 and the points from 8
    // to 7, while level and strength stay as planned.
    QCOMPARE(sheetOf(window), with(with(with(planned, "职业框", "龙骑士"), "职业技能一框", "1"),
                                   "剩余属性点框", "7"));
    // Back to 魔法师: the plan is discarded for its profile.
    click(child(&window, "超级按钮17"));
    QCOMPARE(sheetOf(window), kMageProfile);
}

// Each row is a class, a series of presses and the complete sheet they lead to, so a field that
// should not have moved is checked along with those that should.
void MainWindowTest::buildIsPlannedWithTheButtons_data() {
    QTest::addColumn<int>("classSteps");  // clicks on next class first
    QTest::addColumn<std::vector<Press>>("presses");
    // The points can be traced by hand at 5 for each level. 狂战士 gets 10 and spends 2 + 1 + 3 + 2 +
    // 1 + 1 = 10, is refused two presses, then takes one back from agility and one from the skill,
    // leaving 2. 魔法师 gets 15, spends 5 + 3 + 2 + 1 + 1 + 3 = 15 and gets one back from strength,
    // leaving 1.
    QTest::addColumn<Sheet>("expected");
    // 狂战士: two levels (HP regeneration at 3), strength to 28 (upper
    // bound at 27, lower at 28), agility to 14 and back, stamina to 30
    // (defence and regeneration at 30), two spirit, one wisdom, one skill
    // point taken back; refused: a raise with no points, a level lower with
    // fewer than five.
    QTest::newRow("狂战士") << 0 << std::vector<Press>{{"超级按钮19", 1}, {"超级按钮18", 2},
                                                       {"超级按钮1", 2},  {"超级按钮2", 1},
                                                       {"超级按钮3", 3},  {"超级按钮5", 2},
                                                       {"超级按钮4", 1},  {"超级按钮6", 1},
                                                       {"超级按钮1", 1},  {"超级按钮19", 1},
                                                       {"超级按钮9", 1},  {"超级按钮13", 1}}
                            << Sheet{"3",  "狂战士", "4 ~ 9", "-",   "35", "1",  "93", "6",
                                     "16", "102",    "100",   "265", "42", "28", "13", "30",
                                     "5",  "12",     "0",     "0",   "2",  "5",  "3"};
    // 魔法师: three levels (regeneration and critical rate at 4), wisdom to
    // 30 (8 ~ 13 at 27, 9 ~ 14 at 30), spirit to 25, stamina to 15, one
    // strength taken back, agility to 13, three points in skill two;
    // refused: a raise with no points, a level lower, strength below 8.
    QTest::newRow("魔法师") << 1 << std::vector<Press>{{"超级按钮18", 3}, {"超级按钮4", 5},
                                                       {"超级按钮5", 3},  {"超级按钮3", 2},
                                                       {"超级按钮1", 1},  {"超级按钮2", 1},
                                                       {"超级按钮7", 3},  {"超级按钮4", 1},
                                                       {"超级按钮19", 1}, {"超级按钮8", 2}}
                            << Sheet{"4",  "魔法师", "0 ~ 2", "9 ~ 14", "30",  "3", "103", "4",
                                     "17", "101",    "100",   "216",    "325", "8", "13",  "15",
                                     "30", "25",     "0",     "3",      "1",   "4", "6"};
}

void MainWindowTest::buildIsPlannedWithTheButtons() {
    QFETCH(int, classSteps);
    QFETCH(std::vector<Press>, presses);
    QFETCH(Sheet, expected);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 狂战士 is shown from the start and needs no step; one step leads to 魔法师, which opens no notice
    // that would have to be closed.
    click(child(&window, "超级按钮16"), classSteps);
    // The order of the presses matters, since whether one is refused depends on the points and
    // values that the earlier ones left behind.
    for (const Press& press : presses) {
        click(child(&window, QString::fromUtf8(press.button)), press.times);
    }
    QCOMPARE(sheetOf(window), expected);
}

void MainWindowTest::staticLabelsNeverChange() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* address = child<QLabel>(&window, "标签2");
    const QString text = address->text();
    // The caption is not compared with a fixed text. Asking for a dot makes sure there is an
    // address at all, so that the comparison at the end does not match two empty strings.
    QVERIFY(text.contains(QLatin1Char('.')));
    click(address);
    // Level, attribute and class are all changed, so that an update of the sheet has had its
    // chance to touch a label it should leave alone.
    click(child(&window, "超级按钮18"), 3);
    click(child(&window, "超级按钮1"), 3);
    click(child(&window, "超级按钮16"));
    QCOMPARE(address->text(), text);
    // These five labels are not in kFields, so the sheet comparisons of the other tests do not see
    // them.
    for (const char* name : {"标签24", "标签21", "标签25", "标签26", "标签27"}) {
        QCOMPARE(child<QLabel>(&window, name)->text(), QStringLiteral("MAX"));
    }
}

// The points are in window coordinates and fall inside the rectangles listed for the controls: x
// 116 and y 295 lie in the strength box, which starts at 95, 289 and measures 43 by 14. The last
// point lies on no control.
void MainWindowTest::dragsFromAnywhereButAButton_data() {
    QTest::addColumn<QPoint>("from");
    QTest::newRow("a value label") << QPoint(116, 295);     // 力量框
    QTest::newRow("the web address") << QPoint(170, 40);    // 标签2
    QTest::newRow("the portrait") << QPoint(300, 60);       // 图片框1
    QTest::newRow("the painted frame") << QPoint(20, 270);  // artwork only
}

void MainWindowTest::dragsFromAnywhereButAButton() {
    QFETCH(QPoint, from);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    // Watches the level button for the whole drag, so that a press passed on to it by mistake
    // would show up even if the sheet stayed the same.
    const QSignalSpy clicks(child(&window, "超级按钮18"), &QAbstractButton::clicked);
    const QPoint by(40, 30);
    // The events go to the native window and not to a widget, so Qt itself finds the control under
    // the pointer, as it does for a real mouse. The handle exists only once the window has been
    // shown.
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // From the first pixel on: no part of the way is lost to a threshold.
    QTest::mouseMove(handle, from + QPoint(1, 0));
    QCOMPARE(window.pos(), start + QPoint(1, 0));
    QTest::mouseMove(handle, from + by);  // the window has moved under it
    // Event positions are relative to the window, which already stands one pixel further right.
    // The pointer is therefore at the start plus 1, 0 plus 40, 30 from where it was pressed, and
    // the window has to follow by 41, 30 in all.
    QCOMPARE(window.pos(), start + QPoint(1, 0) + by);
    // The window has followed the pointer, so the pointer is again over the point where it was
    // pressed, and the release happens without a further move.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from);
    QCOMPARE(sheetOf(window), kBerserkerProfile);
    QCOMPARE(clicks.count(), 0);
}

// The counterpart of the drag test: a press that begins on a button belongs to that button until
// it is released, wherever the pointer goes.
void MainWindowTest::buttonClickIsNeverTakenForADrag() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    auto* raise = child(&window, "超级按钮18");
    // For this button the centre is 241, 39. The shaky click ends at 243, 40, still inside its 16
    // by 16 pixels, while the pull ends at 301, 99, far outside.
    const QPoint centre = raise->geometry().center();
    QWindow* handle = window.windowHandle();
    // A slightly shaky click still clicks.
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(handle, centre + QPoint(2, 1));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(2, 1));
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("2"));
    // Pulling away from a button neither clicks it nor drags the window.
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(handle, centre + QPoint(60, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(60, 60));
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("2"));
    // Checked once at the end for both gestures, as neither may move the window.
    QCOMPARE(window.pos(), start);
}

void MainWindowTest::tabFocusesTheButtonsAndSpacePressesThem() {
    MainWindow window;
    window.show();
    // Focus and key presses need an active window and not just a visible one, so this test
    // activates it and waits for that.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Nothing is lit at start.
    QVERIFY(!qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    // The 19 buttons in tab order, each raise before its lower and the close button last. The
    // first name is repeated at the end to show that the focus wraps round.
    const QStringList order = {"超级按钮18", "超级按钮19", "超级按钮16", "超级按钮17",
                               "超级按钮1",  "超级按钮8",  "超级按钮2",  "超级按钮9",
                               "超级按钮3",  "超级按钮10", "超级按钮4",  "超级按钮11",
                               "超级按钮5",  "超级按钮12", "超级按钮6",  "超级按钮13",
                               "超级按钮7",  "超级按钮14", "超级按钮15", "超级按钮18"};
    for (const QString& name : order) {
        driver::key(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // The focused button keeps its idle face (the highlighted one is for the
    // pointer); the cream ring around it marks the focus.
    auto* raise = child(&window, "超级按钮18");
    auto* lower = child(&window, "超级按钮19");
    // The grab is of the button alone, so its picture starts at 0, 0. The ring lies outside the
    // button and has to be looked for in a grab of the window.
    QVERIFY(driver::shows(raise->grab().toImage(), driver::picture("plus_idle"), {0, 0}));
    const Ring ring = ringAround(window, *raise);
    // The neighbour starts at x 248 and hides the 16 ring pixels at x 250, which leaves 68 - 16 =
    // 52. The lower bound guards the comparison after it, which would also hold for 0 and 0.
    QVERIFY(ring.visible > 40);  // 超级按钮19 covers its right side
    QCOMPARE(ring.cream, ring.visible);
    driver::key(&window, Qt::Key_Space);
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("2"));
    // A mouse click takes the focus, and its mark, away from the buttons;
    // the click still clicks.
    driver::click(lower);
    // Lowering the level takes its 5 points back. They are all unspent here, so the click is not
    // refused and the level returns to 1.
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("1"));
    QVERIFY(!qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    // No cream pixel may stay behind, so the window has to repaint the area around a button that
    // loses the focus, not just the button.
    QCOMPARE(ringAround(window, *raise).cream, 0);
    // With no button focused, Tab begins at the first one again and does not go on from the button
    // clicked last.
    driver::key(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), raise);
    // Labels never take the focus.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void MainWindowTest::screenReadersGetNamesAndDescriptions() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A button's spoken name is the value it changes followed by its sign, because its face is a
    // picture with no text for a screen reader to find.
    const std::map<QString, QString> buttons = {
        {"超级按钮18", "等级 +"},      {"超级按钮19", "等级 -"},
        {"超级按钮16", "职业 +"},      {"超级按钮17", "职业 -"},
        {"超级按钮1", "力量 +"},       {"超级按钮8", "力量 -"},
        {"超级按钮2", "敏捷 +"},       {"超级按钮9", "敏捷 -"},
        {"超级按钮3", "体力 +"},       {"超级按钮10", "体力 -"},
        {"超级按钮4", "智慧 +"},       {"超级按钮11", "智慧 -"},
        {"超级按钮5", "精神 +"},       {"超级按钮12", "精神 -"},
        {"超级按钮6", "职业技能一 +"}, {"超级按钮13", "职业技能一 -"},
        {"超级按钮7", "职业技能二 +"}, {"超级按钮14", "职业技能二 -"},
        {"超级按钮15", "关闭"},
    };
    for (const auto& [name, spoken] : buttons) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(child(&window, name));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), spoken);
    }
    // For a value label the roles are split: the name is the caption shown at the moment, the
    // description says which value it is.
    const std::map<QString, QString> fields = {
        {"等级框", "等级"},
        {"职业框", "职业"},
        {"物理攻击框", "物理攻击力"},
        {"魔法攻击框", "魔法攻击力"},
        {"物理防御框", "物理防御力"},
        {"魔法防御框", "魔法防御力"},
        {"攻击成功率框", "攻击成功率"},
        {"爆击率框", "爆击率"},
        {"回避率框", "回避率"},
        {"攻击速度框", "攻击速度"},
        {"移动速度框", "移动速度"},
        {"HP框", "HP值"},
        {"MP框", "MP值"},
        {"力量框", "力量"},
        {"敏捷框", "敏捷"},
        {"体力框", "体力"},
        {"智慧框", "智慧"},
        {"精神框", "精神"},
        {"职业技能一框", "职业技能一"},
        {"职业技能二框", "职业技能二"},
        {"剩余属性点框", "剩余属性点"},
        {"HP恢复框", "HP恢复值"},
        {"MP恢复框", "MP恢复值"},
    };
    for (const auto& [name, painted] : fields) {
        auto* label = child<QLabel>(&window, name);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(field->text(QAccessible::Name), label->text());
        QCOMPARE(field->text(QAccessible::Description), painted);
    }
    // The caption stays the name as it changes.
    click(child(&window, "超级按钮16"));
    // The interface is asked for after the class change, and the 150 is the HP of 魔法师. A name
    // fixed when the window was built would still read 200.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLabel>(&window, "HP框"))
                 ->text(QAccessible::Name),
             QStringLiteral("150"));
}

void MainWindowTest::closingEndsTheProgramWithStatusZero_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("超级按钮15") << false;
    QTest::newRow("Esc") << true;
}

void MainWindowTest::closingEndsTheProgramWithStatusZero() {
    QFETCH(bool, byEscape);
    MainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The delay of zero puts the closing into the event queue, so it runs once exec() has started.
    // Asked to quit before that, the loop would not be running yet and would start afterwards.
    QTimer::singleShot(0, &window, [&window, byEscape] {
        if (byEscape) {
            driver::key(&window, Qt::Key_Escape);
        } else {
            click(child(&window, "超级按钮15"));
        }
    });
    // Should the window stay open, end the loop with a status that fails.
    QTimer::singleShot(10000, &window, [] { QApplication::exit(99); });
    // Both timers have the window as their context and die with it, so the ten-second fallback of
    // the first row cannot end the loop of the second.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.isVisible());
}

// Provides a main function with a QApplication, which widgets require. The moc include after it is
// needed because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
