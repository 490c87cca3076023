// The page's bridge: the keys and commands it keeps from the window model
// because a browser does them its own way, and what its frames carry.

#include "web/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "planning/build_code.h"
#include "planning/messages.h"
#include "web/json_writer.h"

namespace {

// These modifier bits combine with |, so 3 means Ctrl and Shift together. They have to agree with
// the bits web::chordOf reads, which the key name test checks with both set.
constexpr int kShift = 1;
constexpr int kCtrl = 2;

// A plain text search that parses nothing, so each part must be spelt exactly as the writer puts
// it out: no spaces, members in written order. If that spelling changes, change the parts too,
// above all those the tests expect to be absent, since those checks would go on passing.
bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

// Turns an accessible name into the button's place in layout::kButtons, which is the number the
// page's calls take for a button. The first match wins, so the names used here have to be unique
// in that table.
int buttonNamed(std::string_view name) {
    const auto& buttons = layout::kButtons;
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& b) { return b.accessibleName == name; });
    EXPECT_NE(it, buttons.end()) << name;
    return static_cast<int>(it - buttons.begin());
}

std::size_t count(const std::string& json, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches count as well:
    // "aa" is found twice in "aaa".
    for (std::size_t at = json.find(part); at != std::string::npos; at = json.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(JsonWriter, EscapesWhatJsonMustAndPassesUtf8Through) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"力量 26 → 27", "\"力量 26 → 27\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"one\ntwo\r\t", "\"one\\ntwo\\r\\t\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        // All cases share one expectation line, so the trace is what names the failing case.
        SCOPED_TRACE(c.text);
        web::JsonWriter json;
        json.value(c.text);
        EXPECT_EQ(json.text(), c.json);
    }
}

TEST(JsonWriter, SeparatesMembersAndNestedValues) {
    web::JsonWriter json;
    // The array closes before "c" is added, so the writer must remember that the outer object
    // already has members and put the comma back. A rectangle becomes [x,y,width,height], and a
    // colour two lower-case hex digits a channel: 255, 0, 16 gives #ff0010.
    json.beginObject().key("a").value(1).key("b").beginArray().value(true).null().endArray();
    json.key("c").value(layout::Rect{1, 2, 3, 4}).key("d").value(layout::Rgb{255, 0, 16});
    json.endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"b":[true,null],"c":[1,2,3,4],"d":"#ff0010"})");
}

// Letters must match in either case, because a browser reports "Z" rather than "z" when Shift is
// held. Names have to match whole: "Esc" is not "Escape" and gives Key::Other, as do the empty
// name and a modifier pressed alone.
TEST(PageKeys, BrowserKeyNamesMapOntoTheModelsKeys) {
    using planning::Key;
    const struct {
        const char* key;
        Key expected;
    } cases[] = {
        {"z", Key::Z},         {"Z", Key::Z},           {"y", Key::Y},       {"c", Key::C},
        {"v", Key::V},         {"b", Key::B},           {"B", Key::B},       {"d", Key::D},
        {"t", Key::T},         {"+", Key::Plus},        {"=", Key::Equal},   {"-", Key::Minus},
        {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"a", Key::Other},   {" ", Key::Other},
        {"Shift", Key::Other}, {"", Key::Other},        {"Esc", Key::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(web::chordOf(c.key, 0).key, c.expected);
    }
    // 2 | 1 is 3, so a test for equality with either bit would miss both; each flag has to be read
    // from its own bit.
    const planning::KeyChord chord = web::chordOf("Z", kCtrl | kShift);
    EXPECT_TRUE(chord.ctrl);
    EXPECT_TRUE(chord.shift);
}

// A page cannot be closed by its own keys or menu, and the clipboard keys
// are left to the browser, whose copy and paste events carry the text.
TEST(PageKeys, CloseAndTheClipboardKeysAreLeftToTheBrowser) {
    const struct {
        const char* what;
        const char* key;
        int modifiers;
    } cases[] = {
        {"Esc with nothing open", "Escape", 0},
        {"Ctrl+C", "c", kCtrl},
        {"Ctrl+V", "v", kCtrl},
        {"a key the window has no use for", "a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case keeps a balloon or a changed build from one key out of the
        // next.
        web::Page page;
        page.start("", 0);
        // The -1 is no button's index; where a key is meant for a row, the tests pass
        // buttonNamed() there.
        const std::string frame = page.key(c.key, c.modifiers, -1, false, 10);
        EXPECT_TRUE(has(frame, "\"taken\":false")) << frame;
        // Nothing copied, nothing asked of the clipboard.
        EXPECT_FALSE(has(frame, "\"copy\"")) << frame;
        EXPECT_FALSE(has(frame, "\"paste\"")) << frame;
    }
}

// The counterpart of Esc with nothing open: here the key has something to do, so the page takes
// it. The balloon must be present as null; a frame that just left the member out would fail.
TEST(PageKeys, EscTakesAwayAShownBalloon) {
    web::Page page;
    page.start("#KAT1-broken", 0);  // the bad code's message shows
    const std::string frame = page.key("Escape", 0, -1, false, 10);
    EXPECT_TRUE(has(frame, "\"taken\":true")) << frame;
    EXPECT_TRUE(has(frame, "\"balloon\":null")) << frame;
}

TEST(PageKeys, UndoAndRowKeysReachTheModel) {
    web::Page page;
    page.start("", 0);
    page.click(buttonNamed("等级 +"), 0, 10);
    std::string frame = page.key("z", kCtrl, -1, false, 20);
    EXPECT_TRUE(has(frame, "\"taken\":true")) << frame;
    // The closing quote belongs to the pattern, so a label showing 10 or 12 does not pass for 1.
    EXPECT_TRUE(has(frame, "\"text\":\"1\"")) << frame;  // the level is back at 1

    // The key goes to the minus button and still raises the level, from the undone 1 to 2: the
    // button given picks the row, and the key picks the direction.
    frame = page.key("+", 0, buttonNamed("等级 -"), false, 30);
    EXPECT_TRUE(has(frame, "\"taken\":true")) << frame;
    EXPECT_TRUE(has(frame, "\"text\":\"2\"")) << frame;
}

TEST(PageMenu, ListsNoCloseAndNoSeparatorAtAnEnd) {
    web::Page page;
    page.start("", 0);
    const std::string menu = page.openMenu(10);
    EXPECT_FALSE(
        has(menu, "\"command\":" + std::to_string(static_cast<int>(planning::Command::Close))))
        << menu;
    // The other checks on this menu look for things that must be absent, and an empty menu would
    // pass them all; finding the undo entry shows that it has content.
    EXPECT_TRUE(has(menu, "撤销")) << menu;
    // Dropping an entry can strand the separators beside it, so the three patterns cover one at
    // the start, one at the end and two in a row.
    EXPECT_FALSE(has(menu, "\"entries\":[{\"kind\":\"separator\"")) << menu;
    EXPECT_FALSE(has(menu, "{\"kind\":\"separator\"}]")) << menu;
    EXPECT_FALSE(has(menu, "{\"kind\":\"separator\"},{\"kind\":\"separator\"}")) << menu;

    // Leaving the command out of the menu is not enough: run directly by its number, it must be
    // refused too.
    const std::string frame = page.run(static_cast<int>(planning::Command::Close), 20);
    EXPECT_TRUE(has(frame, "\"taken\":false")) << frame;
}

// Pasting takes two calls: the command only returns a frame that asks for the text, and
// page.paste() then brings the text in. The message comes with the second call, and that frame
// must not ask again.
TEST(PageClipboard, TheMenusPasteAsksTheBrowserForTheTextFirst) {
    web::Page page;
    page.start("", 0);
    std::string frame = page.run(static_cast<int>(planning::Command::Paste), 10);
    EXPECT_TRUE(has(frame, "\"paste\":true")) << frame;
    EXPECT_FALSE(has(frame, "\"balloon\"")) << frame;  // no "nothing to paste" yet

    // Only the level differs from a default build, so the code in the frame shows that the pasted
    // build replaced the level 1 build the page started with.
    planning::Build build;
    build.level = 7;
    frame = page.paste(planning::encode(build), 20);
    EXPECT_TRUE(has(frame, planning::messages::pasted(build))) << frame;
    EXPECT_TRUE(has(frame, "\"code\":\"" + planning::encode(build) + "\"")) << frame;
    EXPECT_FALSE(has(frame, "\"paste\"")) << frame;

    frame = page.paste("no code here", 30);
    EXPECT_TRUE(has(frame, planning::messages::pasteFailed(planning::CodeError::NoCode))) << frame;
}

TEST(PageClipboard, ACopyHandsTheSummaryToTheScriptOnce) {
    web::Page page;
    page.start("", 0);
    std::string frame = page.copy(10);
    EXPECT_TRUE(has(frame, "\"copy\":\"")) << frame;
    EXPECT_TRUE(has(frame, "KAT1-")) << frame;
    EXPECT_TRUE(has(frame, planning::messages::copied())) << frame;
    // The next frame must leave the text out, or the script would write to the clipboard again on
    // each tick.
    frame = page.tick(20);
    EXPECT_FALSE(has(frame, "\"copy\"")) << frame;
}

TEST(PageFrames, TheFirstPaintsEveryLabelAndLaterOnesWhatChanged) {
    web::Page page;
    const std::string first = page.start("", 0);
    // Each painted label carries one "index" member, so counting them counts the labels.
    EXPECT_EQ(count(first, "\"index\":"), layout::kLabels.size()) << first;
    EXPECT_TRUE(has(first, "\"portrait\":\"portrait_berserker\"")) << first;
    EXPECT_TRUE(has(first, "\"code\":\"" + planning::encode(planning::Build{}) + "\"")) << first;

    // Refused (no points at level 1): nothing to paint, and the code stays.
    const std::string refused = page.click(buttonNamed("力量 +"), 0, 10);
    // A member left out means that nothing changed, so a refused click must not repeat the code it
    // left as it was.
    EXPECT_FALSE(has(refused, "\"index\":")) << refused;
    EXPECT_FALSE(has(refused, "\"code\"")) << refused;

    const std::string raise = page.click(buttonNamed("等级 +"), 0, 20);
    // The exact number depends on which labels show something that follows from the level, so the
    // test asks only for fewer than all of them.
    EXPECT_LT(count(raise, "\"index\":"), layout::kLabels.size()) << raise;
    planning::Build levelTwo;
    levelTwo.level = 2;
    EXPECT_TRUE(has(raise, "\"code\":\"" + planning::encode(levelTwo) + "\"")) << raise;
}

TEST(PageFrames, ThePaintedCrossIsNoButton) {
    web::Page page;
    page.start("", 0);
    const int cross = static_cast<int>(layout::kButtons.size()) - 1;
    // The cross is taken as the last entry of the table. This stops the test if a button with an
    // operation is ever added after it.
    ASSERT_FALSE(layout::kButtons[cross].operation.has_value());
    page.press(cross, 0, false, 10);
    page.release(cross, 20);
    const std::string frame = page.click(cross, 0, 30);
    EXPECT_FALSE(has(frame, "\"index\":")) << frame;
    const std::string scene = page.scene();
    EXPECT_TRUE(has(scene, "\"label\":\"关闭\",\"rect\":[347,3,16,15],\"button\":false")) << scene;
}

// What the model says rides in the frame where it was said, once, with a
// serial that tells the same words said again; a button's description in
// the first frame and in those where its row changed.
TEST(PageSpeech, FramesCarryEachSentenceOnceAndTheDescriptionsThatChanged) {
    web::Page page;
    // Builds the member as it stands in the frame, with the button's index as a string key: index
    // 3 at level 2 gives "3":"等级 2".
    const auto described = [](int button, const std::string& text) {
        return "\"" + std::to_string(button) + "\":\"" + text + "\"";
    };
    const int levelUp = buttonNamed("等级 +");
    const int strengthUp = buttonNamed("力量 +");
    const std::string first = page.start("", 0);
    EXPECT_TRUE(has(first, described(levelUp, "等级 1"))) << first;
    EXPECT_TRUE(has(first, described(strengthUp, "力量 26"))) << first;
    const int cross = static_cast<int>(layout::kButtons.size()) - 1;
    EXPECT_FALSE(has(first, "\"" + std::to_string(cross) + "\":")) << first;
    EXPECT_FALSE(has(first, "\"say\"")) << first;

    page.press(levelUp, 0, false, 10);
    page.release(levelUp, 15);
    const std::string click = page.click(levelUp, 0, 20);
    EXPECT_TRUE(has(click, described(levelUp, "等级 2"))) << click;
    EXPECT_FALSE(has(click, described(strengthUp, "力量 26"))) << click;
    // The pattern ends at the comma because the sentence goes on after the new level; the end of
    // the member is checked apart.
    EXPECT_TRUE(has(click, "\"say\":{\"text\":\"等级 2，")) << click;
    EXPECT_TRUE(has(click, "\"assertive\":false,\"serial\":1}")) << click;
    EXPECT_FALSE(has(page.tick(30), "\"say\"")) << "said twice";

    const std::string bad = page.paste("no code here", 40);
    EXPECT_TRUE(has(bad, "\"assertive\":true,\"serial\":2}")) << bad;

    // Nothing to redo, twice: the same words, two sentences.
    const std::string once = page.key("y", kCtrl, -1, false, 50);
    const std::string again = page.key("y", kCtrl, -1, false, 60);
    const std::string said = planning::messages::nothingToRedo();
    // The serials run on through the whole test: the level click took 1, the failed paste 2, so
    // the two refused redos get 3 and 4.
    EXPECT_TRUE(has(once, "\"text\":\"" + said + "\",\"assertive\":false,\"serial\":3}")) << once;
    EXPECT_TRUE(has(again, "\"text\":\"" + said + "\",\"assertive\":false,\"serial\":4}")) << again;
}

// The viewport in CSS pixels at the device's pixel ratio; the window's
// place in device pixels. No pad without a finger for a pointer.
TEST(PagePlacement, PicturesDrawnTwiceAsLargeFromScaleTwo) {
    // The expected x values fit a window 377 wide set in the middle, rounded down: (1366 - 377) /
    // 2 gives 494, and (1170 - 3 * 377) / 2 gives 19. At scale 3 the pictures stay at 2, since
    // they are drawn at 1x and @2x only.
    web::Page page;
    const struct {
        int width, height;
        double ratio;
        const char* expected;
    } cases[] = {
        {1366, 657, 1.0, "\"scale\":1,\"x\":494,\"y\":58,\"pictures\":1"},
        // 2560 x 1400 device pixels.
        {1280, 700, 2.0, "\"scale\":2,\"x\":903,\"y\":160,\"pictures\":2"},
        // 1170 x 2532: three times across, at the top.
        {390, 844, 3.0, "\"scale\":3,\"x\":19,\"y\":0,\"pictures\":2"},
    };
    for (const auto& c : cases) {
        const std::string placed = page.place(c.width, c.height, c.ratio, false);
        EXPECT_TRUE(has(placed, c.expected)) << placed;
        EXPECT_FALSE(has(placed, "\"pad\"")) << placed;
    }
}

// On a touch screen the place names the pad and its keys, and from then on
// the frames tell the pad what it shows; without a finger again, nothing.
TEST(PagePlacement, AFingerGetsThePadAndTheFramesThatFollowTellItWhatToShow) {
    web::Page page;
    page.start("", 0);
    const std::string placed = page.place(390, 844, 3.0, true);
    ASSERT_TRUE(has(placed, "\"pad\":{\"box\":")) << placed;
    EXPECT_TRUE(has(placed, "\"scale\":3,\"x\":19,\"y\":0,")) << placed;
    // Cuts off what stands before the keys, so that only their own separators are counted: n
    // arrays in a row have n - 1 of them.
    const std::string keys = placed.substr(placed.find("\"keys\":"));
    EXPECT_EQ(count(keys, "],["), layout::kPadKeyCount - 1) << keys;

    std::string frame = page.tick(10);
    EXPECT_TRUE(has(frame, "\"pad\":{\"row\":0,")) << frame;
    frame = page.selectRow(2);
    EXPECT_TRUE(has(frame, "\"pad\":{\"row\":2,")) << frame;

    // The page remembers whether there is a finger from the last place() call, so this call alone
    // must silence the pad in the frames after it.
    page.place(1366, 657, 1.0, false);
    frame = page.selectRow(3);
    EXPECT_FALSE(has(frame, "\"pad\"")) << frame;
}

}  // namespace
