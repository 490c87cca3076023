/*
 * Turns the script's calls into calls on a window model and answers them in JSON. scene()
 * describes what stays fixed, place() and placeBalloon() say where things go, and the event
 * methods act on model_ and then return frame(), which takes the model's pending changes and
 * writes the members they touch. Wishes that need the browser, such as a paste or a share, wait in
 * flags that the next frame writes and clears. Frames therefore build on one another: the script
 * has to apply them in order and drop none.
 */
#include "web/page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "planning/balloon.h"
#include "planning/commands.h"
#include "planning/contrast.h"
#include "planning/messages.h"
#include "planning/pad.h"
#include "planning/pad_layout.h"
#include "planning/picture_names.h"
#include "planning/skin.h"
#include "planning/target.h"
#include "planning/target_layout.h"
#include "planning/window_fit.h"
#include "web/json_writer.h"
#include "web/page_fit.h"

namespace web {

namespace {

// Rounds down to a whole count, so 12.9 becomes 12 and times that rise stay in order. `now` has to
// be finite and fit a long long, since the cast is undefined otherwise.
planning::Time timeOf(double now) {
    return planning::Time(static_cast<long long>(std::floor(now)));
}

// Turns a number from the script into an index into kButtons, or into nothing when it lies
// outside. The script can thus hand back the -1 that frame() writes for no lit button.
std::optional<planning::ButtonIndex> buttonOf(int button) {
    if (button < 0 || static_cast<std::size_t>(button) >= layout::kButtons.size()) {
        return std::nullopt;
    }
    return static_cast<planning::ButtonIndex>(button);
}

// A painted caption as a screen reader says it: "确 定" is spaced out for
// the eye only.
std::string spokenName(std::string_view painted) {
    std::string name(painted);
    // Works on bytes, which is sound for UTF-8: the byte of a plain space does not occur inside a
    // longer character. A full-width space would stay.
    std::erase(name, ' ');
    return name;
}

// A label's colour on its black box, at WCAG's 4.5:1 for small text: the
// skin's MP blue (0, 96, 192) reads at 3.4:1 and is drawn a little lighter;
// every other colour reads as it is.
layout::Rgb onBox(layout::Rgb colour) {
    return planning::legibleOn(colour, {0, 0, 0});
}

// The main window's cross: part of the skin, but a page cannot be closed.
bool isCross(std::size_t button) {
    // Told by the missing operation, not by a fixed position, so another button added without an
    // operation would be treated as a cross too.
    return !layout::kButtons[button].operation.has_value();
}

// Adds two members to an object the caller has already opened and still has to close.
void writeFaces(JsonWriter& json, pictures::Faces faces) {
    json.key("idle").value(faces.idle).key("lit").value(faces.lit);
}

// Writes one whole object as a value, so the caller writes the key just before, as scene() does
// for "apply" and "copy".
void writeTextButton(JsonWriter& json, const layout::TextButton& button, std::string_view idle,
                     std::string_view lit) {
    json.beginObject()
        .key("name")
        .value(button.accessibleName)
        .key("rect")
        .value(button.rect)
        .key("hot")
        .value(button.hotFace);
    writeFaces(json, {idle, lit});
    json.endObject();
}

// The cut corners of a picture of `width` × `height` as a polygon, clockwise
// from the top left: the outline the desktop windows are cut to.
void writeOutline(JsonWriter& json, int width, int height, int topLeg, int bottomLeg) {
    // For 100 × 50 with legs of 5 above and 8 below, this gives (5, 0), (95, 0), (100, 5), (100,
    // 42), (92, 50), (8, 50), (0, 42), (0, 5). A leg of zero just repeats the corner's point.
    const int points[][2] = {
        {topLeg, 0},
        {width - topLeg, 0},
        {width, topLeg},
        {width, height - bottomLeg},
        {width - bottomLeg, height},
        {bottomLeg, height},
        {0, height - bottomLeg},
        {0, topLeg},
    };
    json.beginArray();
    for (const auto& p : points) {
        json.beginArray().value(p[0]).value(p[1]).endArray();
    }
    json.endArray();
}

// What a pad key is to the page's script, which wires it and paints its
// state by this name: a chip picks a row, the rest are named.
std::string_view padRole(layout::PadKey key) {
    using layout::PadKey;
    switch (key) {
        case PadKey::Tens: return "tens";
        case PadKey::All: return "all";
        case PadKey::Lower: return "lower";
        case PadKey::Raise: return "raise";
        case PadKey::Undo: return "undo";
        case PadKey::Redo: return "redo";
        case PadKey::ShareLink: return "share";
        case PadKey::Paste: return "paste";
        case PadKey::Targets: return "targets";
        case PadKey::Pin: return "pin";
        case PadKey::Swap: return "swap";
        case PadKey::Differences: return "differences";
        // Catches every key not named above. A new key that is not a chip needs a case of its own,
        // or the script will take it for a row.
        default: return "row";
    }
}

// Writes the entries as an array and holds each separator back until another entry follows it.
// Thus separator, Close, A, separator, separator, B, separator, Close comes out as A, separator,
// B: none leads, none trails and none is doubled where Close was left out.
void writeMenu(JsonWriter& json, const planning::ContextMenu& menu) {
    json.beginArray();
    bool separatorDue = false;
    bool any = false;
    for (const planning::MenuEntry& entry : menu.entries()) {
        if (entry.kind == planning::MenuEntry::Kind::Separator) {
            // Due only if something has been written before, which drops a separator at the top.
            separatorDue = any;
            continue;
        }
        // A page is closed by the browser, not from its own menu.
        if (entry.command == planning::Command::Close) {
            // Skipped before a due separator is written, so the one ahead of Close waits for a
            // later entry or disappears.
            continue;
        }
        if (separatorDue) {
            json.beginObject().key("kind").value("separator").endObject();
            separatorDue = false;
        }
        any = true;
        // "command" is the enumerator's number, which the script sends back to run(); an entry
        // without one gets -1, which run() refuses.
        json.beginObject()
            .key("kind")
            .value(entry.kind == planning::MenuEntry::Kind::Command ? "command" : "note")
            .key("command")
            .value(entry.command ? static_cast<int>(*entry.command) : -1)
            .key("text")
            .value(entry.text)
            .key("shortcut")
            .value(entry.shortcut)
            .key("enabled")
            .value(entry.enabled)
            .endObject();
    }
    json.endArray();
}

}  // namespace

// The bits fill the members of Modifiers by position, so the order of those members is part of the
// agreement with the script. Higher bits are ignored: 7 means the same as 3.
planning::Modifiers modifiersOf(int bits) {
    return {(bits & 1) != 0, (bits & 2) != 0};
}

// Reads key names as a browser's KeyboardEvent.key gives them. A key not listed becomes Key::Other
// and still carries its modifiers, so callers get a chord for whatever was pressed.
planning::KeyChord chordOf(std::string_view key, int modifiers) {
    using planning::Key;
    Key k = Key::Other;
    // The size is in bytes: a character outside ASCII takes two or more in UTF-8 and so ends up as
    // Key::Other.
    if (key.size() == 1) {
        // Letters are matched in both cases because Shift and Caps Lock change the name the
        // browser reports. Whether Shift was held is read from the modifiers alone.
        switch (key[0]) {
            case 'z':
            case 'Z': k = Key::Z; break;
            case 'y':
            case 'Y': k = Key::Y; break;
            case 'c':
            case 'C': k = Key::C; break;
            case 'v':
            case 'V': k = Key::V; break;
            case 'b':
            case 'B': k = Key::B; break;
            case 'd':
            case 'D': k = Key::D; break;
            case 't':
            case 'T': k = Key::T; break;
            case '+': k = Key::Plus; break;
            case '=': k = Key::Equal; break;
            case '-': k = Key::Minus; break;
            default: break;
        }
    } else if (key == "Enter") {
        k = Key::Enter;
    } else if (key == "Escape") {
        k = Key::Escape;
    }
    const planning::Modifiers held = modifiersOf(modifiers);
    return {k, held.ctrl, held.shift};
}

Page::Page() = default;

// Uses no member of the page, so the script may ask for it before start(), and the answer does not
// depend on what has happened in the window. State that changes comes through frame() instead.
std::string Page::scene() const {
    JsonWriter json;
    json.beginObject();
    json.key("title").value(layout::kMainTitle);
    json.key("width").value(layout::kMainWidth).key("height").value(layout::kMainHeight);
    json.key("background")
        .beginObject()
        .key("picture")
        .value(pictures::kMainBackground)
        .key("width")
        .value(layout::kMainPictureWidth)
        .key("height")
        .value(layout::kMainPictureHeight)
        .key("outline");
    // The chain above ends on the key "outline", and this call supplies its value; a member
    // written in between would break the JSON. The same pattern recurs below.
    writeOutline(json, layout::kMainPictureWidth, layout::kMainPictureHeight,
                 layout::kMainTopCornerLeg, layout::kMainBottomCornerLeg);
    json.endObject();
    json.key("fontSize").value(layout::kLabelPixelSize);
    json.key("portraitBox").value(layout::kPortraitBox);

    json.key("labels").beginArray();
    for (const layout::LabelSpec& spec : layout::kLabels) {
        json.beginObject()
            .key("name")
            .value(spec.name)
            .key("rect")
            .value(spec.rect)
            .key("colour")
            .value(onBox(spec.color))
            .endObject();
    }
    json.endArray();

    // "index" is the position in kButtons, the number that hover(), press(), release() and click()
    // take and that frame() uses for "lit" and "descriptions". The cross is therefore marked and
    // not left out, which keeps the numbers equal to the positions.
    json.key("buttons").beginArray();
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        const layout::ButtonSpec& spec = layout::kButtons[i];
        json.beginObject()
            .key("index")
            .value(static_cast<int>(i))
            .key("name")
            .value(spec.name)
            .key("label")
            .value(spec.accessibleName)
            .key("rect")
            .value(spec.rect)
            // The cross stays painted but is no button in a page.
            .key("button")
            .value(!isCross(i));
        writeFaces(json, pictures::faces(spec.face));
        json.endObject();
    }
    json.endArray();

    json.key("notice")
        .beginObject()
        .key("title")
        .value(layout::kNoticeTitle)
        .key("message")
        .value(layout::kNoticeMessage)
        .key("picture")
        .value(pictures::kNoticeBackground)
        .key("width")
        .value(layout::kNoticePictureWidth)
        .key("height")
        .value(layout::kNoticePictureHeight)
        .key("outline");
    writeOutline(json, layout::kNoticePictureWidth, layout::kNoticePictureHeight,
                 layout::kNoticeLeftCornerLeg, layout::kNoticeRightCornerLeg);
    // "painted" keeps the caption as it is drawn, while "name" has its spaces removed for a screen
    // reader.
    json.key("ok")
        .beginObject()
        .key("painted")
        .value(layout::kOkText)
        .key("name")
        .value(spokenName(layout::kOkText))
        .key("rect")
        .value(layout::kOkButton)
        .key("hot")
        .value(layout::kOkHotFace);
    writeFaces(json, {pictures::kOkIdle, pictures::kOkLit});
    json.endObject();
    json.key("colour").value(layout::kCream);
    json.endObject();

    constexpr skin::Balloon b = skin::kBalloon;
    json.key("balloon")
        .beginObject()
        .key("fill")
        .value(b.fill)
        .key("edgeLight")
        .value(b.edgeLight)
        .key("edgeDark")
        .value(b.edgeDark)
        .key("text")
        .value(b.text)
        .key("edge")
        .value(b.edge)
        .key("padding")
        .value(b.padding)
        .key("lineHeight")
        .value(b.lineHeight)
        .endObject();

    constexpr skin::Menu m = skin::kMenu;
    json.key("menu")
        .beginObject()
        .key("face")
        .value(m.face)
        .key("text")
        .value(m.text)
        .key("selectedFace")
        .value(m.selectedFace)
        .key("selectedText")
        .value(m.selectedText)
        .key("greyed")
        .value(m.greyed)
        .key("note")
        .value(m.note)
        .key("edge")
        .value(m.edge)
        .key("separator")
        .value(m.separator)
        .key("edgeWidth")
        .value(m.edgeWidth)
        .key("itemHeight")
        .value(m.itemHeight)
        .key("separatorHeight")
        .value(m.separatorHeight)
        .key("paddingLeft")
        .value(m.paddingLeft)
        .key("paddingRight")
        .value(m.paddingRight)
        .key("columnGap")
        .value(m.columnGap)
        .endObject();
    json.key("focusRing").value(skin::kFocusRing);

    json.key("targets")
        .beginObject()
        .key("title")
        .value(layout::kTargetsTitle)
        .key("width")
        .value(layout::kTargetsWidth)
        .key("height")
        .value(layout::kTargetsHeight)
        .key("picture")
        .value(pictures::kTargetsBackground)
        .key("outline");
    writeOutline(json, layout::kTargetsWidth, layout::kTargetsHeight, layout::kTargetsCornerLeg,
                 layout::kTargetsCornerLeg);
    // This cross is described by its own name and rectangle, not by an index into kButtons, so
    // isCross() has no say over it.
    json.key("cross")
        .beginObject()
        .key("name")
        .value(layout::kTargetsCrossName)
        .key("rect")
        .value(layout::kTargetsCross);
    writeFaces(json, pictures::faces(layout::Face::Cross));
    json.endObject();
    json.key("rows").beginArray();
    // The position here is the target number that setTargetEntry() takes, and frame() lists
    // "entries" and "after" in the same order. kTargetRows has to hold a row for each target, in
    // the order of kTargets.
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const layout::TargetRow& row = layout::kTargetRows[i];
        json.beginObject()
            .key("label")
            .value(planning::kTargets[i].label)
            .key("entry")
            .value(row.entry)
            .key("after")
            .value(row.after)
            .key("afterName")
            .value(std::string(planning::kTargets[i].label) + " " +
                   std::string(layout::kTargetAfterHead))
            .endObject();
    }
    json.endArray();
    json.key("maxDigits").value(layout::kTargetEntryDigits);
    json.key("switch")
        .beginObject()
        .key("name")
        .value(layout::kTargetsFromScratchText)
        .key("rect")
        .value(layout::kTargetsSwitch)
        .key("off")
        .value(pictures::kSwitchOff)
        .key("on")
        .value(pictures::kSwitchOn)
        .endObject();
    json.key("result").value(layout::kTargetsResult);
    json.key("lineHeight").value(layout::kTargetsResultLineHeight);
    json.key("apply");
    writeTextButton(json, layout::kTargetsApply, pictures::kApplyIdle, pictures::kApplyLit);
    json.key("copy");
    writeTextButton(json, layout::kTargetsCopy, pictures::kCopyPlanIdle, pictures::kCopyPlanLit);
    json.key("valueColour").value(layout::kWhite).key("afterColour").value(layout::kCream);
    json.endObject();

    // Every picture the page may come to show: the script fetches them all
    // at once, so that a page served from afar needs no connection later.
    json.key("pictures").beginArray();
    // A class missing from this list could still be sent as a portrait by frame(), but its picture
    // would not have been fetched ahead.
    for (const auto c : {sheet::CharacterClass::狂战士, sheet::CharacterClass::魔法师,
                         sheet::CharacterClass::龙骑士, sheet::CharacterClass::圣射手}) {
        json.value(pictures::portrait(c));
    }
    json.value(pictures::kSwitchOff).value(pictures::kSwitchOn);
    json.endArray();

    constexpr skin::Pad pad = skin::kPad;
    constexpr layout::PadMetrics metrics = layout::kPad;
    json.key("pad")
        .beginObject()
        .key("title")
        .value(planning::messages::padTitle())
        .key("face")
        .value(pad.face)
        .key("edge")
        .value(pad.edge)
        .key("text")
        .value(pad.text)
        .key("chosenFace")
        .value(pad.chosenFace)
        .key("chosenText")
        .value(pad.chosenText)
        .key("pressedFace")
        .value(pad.pressedFace)
        .key("greyed")
        .value(pad.greyed)
        .key("band")
        .value(pad.band)
        .key("edgeWidth")
        .value(pad.edgeWidth)
        .key("radius")
        .value(pad.radius)
        .key("keyFont")
        .value(metrics.keyFont)
        .key("stepFont")
        .value(metrics.stepFont)
        .key("nameFont")
        .value(metrics.nameFont)
        .key("valueFont")
        .value(metrics.valueFont)
        .key("previewFont")
        .value(metrics.previewFont)
        .key("rows")
        .value(static_cast<int>(layout::kPadRowCount))
        .key("form")
        .beginObject()
        .key("row")
        .value(layout::kPadForm.row)
        .key("gap")
        .value(layout::kPadForm.gap)
        .key("margin")
        .value(layout::kPadForm.margin)
        .key("font")
        .value(layout::kPadForm.font)
        .key("answerFont")
        .value(layout::kPadForm.answerFont)
        .key("maxWidth")
        .value(layout::kPadForm.maxWidth)
        .key("afterHead")
        .value(layout::kTargetAfterHead)
        .endObject()
        .key("keys")
        .beginArray();
    // The cast needs the PadKey values to run from 0 up to kPadKeyCount without gaps. place()
    // sends the key rectangles as a bare array without names, so the script can match them to
    // these entries by position alone.
    for (std::size_t i = 0; i < layout::kPadKeyCount; ++i) {
        const auto key = static_cast<layout::PadKey>(i);
        const std::string_view name = planning::messages::padKeyName(key);
        const std::optional<planning::Command> command = planning::padCommand(key);
        // A key without a spoken name of its own falls back to its painted text. That text is the
        // one for the off state; writePad() sends the pin key's present text. "command" is -1 for
        // a key that runs no command.
        json.beginObject()
            .key("text")
            .value(planning::messages::padKeyText(key, false))
            .key("name")
            .value(name.empty() ? planning::messages::padKeyText(key, false) : name)
            .key("role")
            .value(padRole(key))
            .key("command")
            .value(command ? static_cast<int>(*command) : -1)
            .endObject();
    }
    json.endArray().endObject();

    json.key("texts")
        .beginObject()
        .key("copyByHand")
        .value(planning::messages::copyByHand())
        .key("pasteByHand")
        .value(planning::messages::pasteByHand())
        .endObject();
    json.endObject();
    return json.text();
}

// Lays the page out for a viewport given in CSS pixels and remembers whether there is a pad. The
// answer is a layout and not a frame: the model's changes stay pending for the next event.
std::string Page::place(int width, int height, double ratio, bool coarse) {
    const layout::PageLayout page = layout::layOutPage({layout::kMainWidth, layout::kMainHeight},
                                                       {width, height}, ratio, coarse);
    const layout::PagePlacement& p = page.window;
    // Adding a half before the cast rounds to the nearest device pixel: 411 CSS pixels at a ratio
    // of 2.625 make 1078.875, which becomes 1079.
    const int deviceWidth = static_cast<int>(width * ratio + 0.5);
    const int deviceHeight = static_cast<int>(height * ratio + 0.5);
    // The target planner beside the window where the viewport has room for
    // it, else over it; on a touch screen over the window across the whole
    // width, as a form for fingers.
    const int scale = std::max(1, static_cast<int>(p.scale));
    const layout::Rect main{p.x, p.y, static_cast<int>(std::lround(layout::kMainWidth * p.scale)),
                            static_cast<int>(std::lround(layout::kMainHeight * p.scale))};
    const layout::Rect targets =
        p.scale >= 1 ? layout::placeBeside(
                           main, {layout::kTargetsWidth * scale, layout::kTargetsHeight * scale},
                           {0, 0, deviceWidth, deviceHeight})
                     : layout::Rect{0, 0, main.width, main.height};
    // A pad that comes is told what to show with the next frame.
    padDue_ = page.pad.has_value() && !padShown_;
    // Must follow the line above, which compares with the previous placement. The other way round
    // padDue_ would come out false each time, and a pad that had just appeared would stay blank
    // until something in the model changed.
    padShown_ = page.pad.has_value();
    JsonWriter json;
    json.beginObject()
        .key("scale")
        .value(p.scale)
        .key("x")
        .value(p.x)
        .key("y")
        .value(p.y)
        .key("pictures")
        .value(picturesFor(p.scale))
        .key("targets")
        .value(targets);
    // Without a pad the member is left out altogether, and its absence is what tells the script to
    // show none.
    if (page.pad) {
        const layout::PadLayout& pad = *page.pad;
        json.key("pad")
            .beginObject()
            .key("box")
            .value(pad.box)
            .key("info")
            .value(pad.info)
            .key("name")
            .value(pad.name)
            .key("lower")
            .value(pad.lowerPreview)
            .key("raise")
            .value(pad.raisePreview)
            .key("keys")
            .beginArray();
        // Same order as the keys in scene(), which carry the texts, roles and commands.
        for (const layout::Rect& key : pad.keys) {
            json.value(key);
        }
        json.endArray().endObject();
    }
    json.endObject();
    return json.text();
}

// balloonSize() first turns the given width and height into the balloon's size, which is then
// placed within `room`. The method is const and takes no changes from the model; its answer is one
// bare value without an object around it.
std::string Page::placeBalloon(int width, int height, layout::Rect room) const {
    const layout::Size size = planning::balloonSize({width, height});
    JsonWriter json;
    json.value(planning::placeBalloon(model_.balloon(), size, room));
    return json.text();
}

std::string Page::start(std::string_view fragment, double now) {
    model_.startFromLink(fragment, timeOf(now));
    // Asks for everything, because the script has no labels, portrait or descriptions from an
    // earlier frame to build on.
    return frame(true, true);
}

// A button number outside the list reaches the model as no button, which is how the script reports
// that the pointer has left them.
std::string Page::hover(int button, int modifiers, double now) {
    model_.hover(buttonOf(button), modifiersOf(modifiers), timeOf(now));
    return frame();
}

std::string Page::modifiersChanged(int modifiers, double now) {
    model_.modifiersChanged(modifiersOf(modifiers), timeOf(now));
    return frame();
}

std::string Page::press(int button, int modifiers, bool touch, double now) {
    // An unknown number or the cross leaves the model alone, yet a frame is still returned, so the
    // script can treat the answer like that of every other event. release() and click() do the
    // same.
    if (const auto b = buttonOf(button); b && !isCross(*b)) {
        // Touch has its own entry in the model, so the script must say which kind of press it was;
        // release() makes no such distinction.
        if (touch) {
            model_.touchPress(*b, modifiersOf(modifiers), timeOf(now));
        } else {
            model_.press(*b, modifiersOf(modifiers), timeOf(now));
        }
    }
    return frame();
}

std::string Page::release(int button, double now) {
    if (const auto b = buttonOf(button); b && !isCross(*b)) {
        model_.release(*b, timeOf(now));
    }
    return frame();
}

std::string Page::click(int button, int modifiers, double now) {
    if (const auto b = buttonOf(button); b && !isCross(*b)) {
        model_.click(*b, modifiersOf(modifiers), timeOf(now));
    }
    return frame();
}

std::string Page::wheel(int x, int y, int delta, int modifiers, double now) {
    // The model says whether it used the wheel, and "taken" passes that on so the script can leave
    // the rest to the browser.
    const bool taken = model_.wheel({x, y}, delta, modifiersOf(modifiers), timeOf(now));
    return frame(taken);
}

// Settles first which chords belong to the browser and passes the others to the model. The two
// early returns come before model_.key(), so those chords have no effect on the model.
std::string Page::key(std::string_view key, int modifiers, int focused, bool repeat, double now) {
    const planning::KeyChord chord = chordOf(key, modifiers);
    const std::optional<planning::Command> command = planning::commandFor(chord);
    // Esc closes what is open, and a page has only the balloon of its own
    // here; copy and paste come as the browser's copy and paste events,
    // which carry the clipboard with them.
    if (command == planning::Command::Close && !model_.balloon().shown()) {
        // Not taken, so Esc keeps its meaning for the browser while no balloon is shown.
        return frame(false);
    }
    if (command == planning::Command::Copy || command == planning::Command::Paste) {
        // Has to be answered as not taken: the browser then goes on to its own copy or paste
        // event, which the script brings in through copy() or paste().
        return frame(false);
    }
    // `focused` goes through buttonOf(), so a number outside the list means that no button has the
    // focus. `repeat` marks a key that is being held down.
    const bool taken = model_.key(chord, buttonOf(focused), repeat, timeOf(now));
    return frame(taken);
}

// Lets time pass in the model without any input. The "tick" member of each frame tells the script
// whether this is wanted.
std::string Page::tick(double now) {
    model_.tick(timeOf(now));
    return frame();
}

std::string Page::deactivated(double now) {
    model_.deactivated(timeOf(now));
    return frame();
}

std::string Page::noticeClosed() {
    model_.noticeClosed();
    return frame();
}

std::string Page::openMenu(double now) {
    // Opened before frame() is called below, so whatever opening the menu changes in the model is
    // in the same answer.
    const planning::ContextMenu menu = model_.openMenu(timeOf(now));
    JsonWriter json;
    json.beginObject().key("entries");
    writeMenu(json, menu);
    // The frame goes in as a string, with its quotes escaped, not as a nested object. The script
    // has to parse it a second time to apply it.
    json.key("frame").value(frame());
    json.endObject();
    return json.text();
}

// Runs a command by the number that scene() or openMenu() gave out. The range check takes Targets
// to be the last enumerator: a command added after it would be refused here until the check is
// moved. Close is refused because the menu does not offer it in a page.
std::string Page::run(int command, double now) {
    const auto c = static_cast<planning::Command>(command);
    if (command < 0 || command > static_cast<int>(planning::Command::Targets) ||
        c == planning::Command::Close) {
        return frame(false);
    }
    // With no clipboard text offered, the command is not run. The frame asks the script for the
    // text with "paste" instead, and the script's answer arrives through paste().
    if (c == planning::Command::Paste && !clipboard_.offered()) {
        pasteWanted_ = true;
        return frame();
    }
    model_.run(c, timeOf(now));
    return frame();
}

std::string Page::copy(double now) {
    // The copied text is not returned by the command: frame() picks it up from clipboard_ and
    // sends it as "copy".
    model_.run(planning::Command::Copy, timeOf(now));
    return frame();
}

std::string Page::paste(std::string_view text, double now) {
    // Offered before the command runs, because the command itself is given no text.
    clipboard_.offer(std::string(text));
    model_.run(planning::Command::Paste, timeOf(now));
    return frame();
}

std::string Page::selectRow(int row) {
    // `row` is a position in kPadRows, the same as the chip's position in the "chips" array of
    // writePad(). Numbers outside are ignored.
    if (row >= 0 && static_cast<std::size_t>(row) < planning::kPadRows.size()) {
        model_.selectRow(static_cast<std::size_t>(row));
    }
    return frame();
}

std::string Page::tapWindow(int x, int y) {
    return frame(model_.tapWindow({x, y}));
}

std::string Page::togglePadBatch(int batch) {
    // Numbers other than 1 and 2 name no batch and leave the choice as it was.
    if (batch == 1 || batch == 2) {
        model_.togglePadBatch(batch == 1 ? planning::Modifier::Shift : planning::Modifier::Ctrl);
    }
    return frame();
}

std::string Page::padPress(bool raise, double now) {
    model_.padPress(raise, timeOf(now));
    return frame();
}

std::string Page::padRelease(bool raise, double now) {
    // The pad has no buttons of its own in the model: padButton() gives the window's button that
    // the key stands for, and that one is released.
    model_.release(model_.padButton(raise), timeOf(now));
    return frame();
}

// Releases the button before the click is carried out, so a click that comes without a
// padRelease() does not leave it held. The script may therefore send the click alone.
std::string Page::padClick(bool raise, double now) {
    model_.release(model_.padButton(raise), timeOf(now));
    model_.padClick(raise, timeOf(now));
    return frame();
}

std::string Page::shareLink() {
    // Leaves the model alone. The flag is read and cleared by the frame() just below, so the
    // request goes out once, in this very answer; linkCopied() is the script's later report.
    shareWanted_ = true;
    return frame();
}

std::string Page::linkCopied(double now) {
    model_.linkCopied(timeOf(now));
    return frame();
}

std::string Page::openTargets() {
    model_.openTargets();
    return frame();
}

std::string Page::closeTargets() {
    model_.closeTargets();
    return frame();
}

std::string Page::setTargetEntry(int target, std::string_view text, double now) {
    // The range is tested first, and `&&` keeps the model from being called with a number outside
    // the targets. "taken" is then false, just as when the model turns the text down.
    const bool taken = target >= 0 && static_cast<std::size_t>(target) < planning::kTargetCount &&
                       model_.setTargetEntry(static_cast<std::size_t>(target), text, timeOf(now));
    return frame(taken);
}

std::string Page::setTargetsFromScratch(bool on, double now) {
    model_.setTargetsFromScratch(on, timeOf(now));
    return frame();
}

std::string Page::applyTargets(double now) {
    // "taken" is the model's own answer here, as it is in copyTargets() and targetsKey(), and
    // tells the script whether anything was done.
    return frame(model_.applyTargets(timeOf(now)));
}

std::string Page::copyTargets(double now) {
    return frame(model_.copyTargets(timeOf(now)));
}

std::string Page::targetsKey(std::string_view key, int modifiers, double now) {
    // Unlike key(), this holds back no command: the chord goes to the model as it is, Esc, copy
    // and paste included.
    return frame(model_.targetsKey(chordOf(key, modifiers), timeOf(now)));
}

// Writes the pad's state for the selected row as one member of the frame. Unlike the labels, it is
// sent whole each time, so the script can replace what it shows without merging. The caller must
// have the frame's object open.
void Page::writePad(JsonWriter& json) const {
    const std::size_t row = model_.selectedRow();
    const std::size_t label = planning::labelOf(planning::kPadRows[row]);
    const planning::Balloon& balloon = model_.balloon();
    const auto& history = model_.session().history();
    constexpr std::size_t kLines = layout::kPad.previewLines;
    const sheet::Field field = planning::kPadRows[row].field;
    // Each preview is worked out once and written twice below: as a text for the key, limited to
    // kLines lines, and as the "Whole" text without that limit.
    const planning::Preview lower = model_.padPreview(false);
    const planning::Preview raise = model_.padPreview(true);
    // "message" is an empty string when the balloon is not a message, which lets the script clear
    // an old one. "pin" carries the key's text for the present state, in place of the one from
    // scene().
    json.key("pad")
        .beginObject()
        .key("row")
        .value(static_cast<int>(row))
        .key("label")
        .value(static_cast<int>(label))
        .key("name")
        .value(layout::kLabels[label].painted)
        .key("value")
        .value(model_.shownCaption(label))
        .key("colour")
        .value(onBox(model_.labelColour(label)))
        .key("description")
        .value(model_.description(label))
        .key("lower")
        .value(planning::padPreviewText(lower, field, kLines))
        .key("raise")
        .value(planning::padPreviewText(raise, field, kLines))
        .key("lowerWhole")
        .value(planning::previewText(lower))
        .key("raiseWhole")
        .value(planning::previewText(raise))
        .key("lowerName")
        .value(layout::kButtons[model_.padButton(false)].accessibleName)
        .key("raiseName")
        .value(layout::kButtons[model_.padButton(true)].accessibleName)
        .key("batch")
        .value(static_cast<int>(model_.padBatch()))
        // A batch does nothing for a class: one class a step.
        .key("batches")
        .value(planning::rowOf(planning::kPadRows[row].raise) != nullptr)
        .key("undo")
        .value(history.canUndo())
        .key("redo")
        .value(history.canRedo())
        .key("pinned")
        .value(model_.pinned())
        .key("pin")
        .value(planning::messages::padKeyText(layout::PadKey::Pin, model_.pinned()))
        .key("differences")
        .value(model_.differencesShown())
        .key("message")
        .value(balloon.kind == planning::Balloon::Kind::Message ? balloon.text : std::string());
    // Each chip's row as its buttons say it: "力量 5".
    json.key("chips").beginArray();
    for (const planning::Row& chip : planning::kPadRows) {
        // This is planning::buttonOf, which looks a button up by its operation, not the function
        // above that checks a number. The result is used directly, so each row in kPadRows must
        // have a button for its raise operation.
        json.value(model_.buttonDescription(*planning::buttonOf(chip.raise)));
    }
    json.endArray().endObject();
}

// Answers an event with what has changed since the last frame. A member that is absent means "as
// before", so the script must not read it as empty or closed. Building a frame uses up pending
// state, such as the paste and share flags, so a method should call this once and return the
// result.
std::string Page::frame(bool taken, bool everything) {
    planning::WindowModel::Changes changes = model_.takeChanges();
    // Widens the labels, the portrait and the button descriptions. The balloon, the notice and the
    // target planner are still written only if the model reports them as changed.
    if (everything) {
        changes.labels.set();
        changes.portrait = true;
        changes.descriptions.set();
    }
    JsonWriter json;
    json.beginObject().key("taken").value(taken);
    if (changes.labels.any() || changes.captions.any()) {
        json.key("labels").beginArray();
        for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
            const auto& field = layout::kLabels[i].field;
            // A label is written if it is marked itself or if it shows a field whose caption has
            // changed. A label without a field depends on its own mark alone.
            if (!changes.labels[i] && !(field && changes.captions[sheet::index(*field)])) {
                continue;
            }
            json.beginObject()
                .key("index")
                .value(static_cast<int>(i))
                .key("text")
                .value(model_.shownCaption(i))
                .key("colour")
                .value(onBox(model_.labelColour(i)))
                .key("description")
                .value(model_.description(i))
                .endObject();
        }
        json.endArray();
    }
    if (changes.captions.any()) {
        // Worked out only when a caption has changed, then compared with the code last sent.
        // Changes that lead back to the same code send nothing, so the script is not told to
        // update for no reason.
        const std::string code = model_.buildCode();
        if (code != code_) {
            code_ = code;
            json.key("code").value(code);
        }
    }
    // Sent only when the model has a portrait; there is no null here to take an earlier one away.
    if (changes.portrait && model_.portrait()) {
        json.key("portrait").value(pictures::portrait(*model_.portrait()));
    }
    if (changes.descriptions.any()) {
        // By button index: a button's row value, said when it is focused.
        json.key("descriptions").beginObject();
        for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
            if (changes.descriptions[i] && !isCross(i)) {
                // JSON member names are strings, so button 4 appears as "4". The cross is passed
                // over, as scene() marks it as no button.
                json.key(std::to_string(i))
                    .value(model_.buttonDescription(static_cast<planning::ButtonIndex>(i)));
            }
        }
        json.endObject();
    }
    if (changes.announcement) {
        // The serial tells the same words said again from a frame repeated.
        const planning::Announcement& said = model_.announcement();
        // The serial goes out as a double, the widest number the writer takes; a double holds
        // whole numbers exactly up to 2 to the power of 53.
        json.key("say")
            .beginObject()
            .key("text")
            .value(said.text)
            .key("assertive")
            .value(said.urgency == planning::Announcement::Urgency::Assertive)
            .key("serial")
            .value(static_cast<double>(said.serial))
            .endObject();
    }
    if (changes.lit) {
        const auto lit = model_.litButton();
        // -1 says that no button is lit any more, whereas a missing member leaves the lit one as
        // it is.
        json.key("lit").value(lit ? static_cast<int>(*lit) : -1);
    }
    // Three cases for the script: no member leaves the balloon alone, null takes it away, and an
    // object shows it with a new text. Its place is asked for separately through placeBalloon().
    if (changes.balloon) {
        json.key("balloon");
        const planning::Balloon& balloon = model_.balloon();
        if (balloon.shown()) {
            json.beginObject().key("text").value(balloon.text).endObject();
        } else {
            json.null();
        }
    }
    if (changes.notice) {
        json.key("notice").value(model_.noticeOpen());
    }
    // The planner is sent whole on any change to it, with both arrays in the order of the rows in
    // scene().
    if (changes.targets) {
        const planning::TargetPanel& targets = model_.targets();
        json.key("targets").beginObject().key("open").value(targets.open());
        json.key("entries").beginArray();
        for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
            json.value(targets.entry(i));
        }
        json.endArray();
        json.key("after").beginArray();
        for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
            json.value(targets.after(i));
        }
        json.endArray();
        json.key("fromScratch").value(targets.fromScratch());
        json.key("text").value(targets.text());
        json.endObject();
    }
    // Present only when a command has written to the clipboard object since the text was last
    // taken.
    if (std::optional<std::string> written = clipboard_.takeWritten()) {
        json.key("copy").value(*written);
    }
    // Cleared as it is written, so one request leads to one paste; left set, it would ask again
    // with every frame.
    if (pasteWanted_) {
        pasteWanted_ = false;
        json.key("paste").value(true);
    }
    // The code is asked of the model afresh. code_ would not do, since it is brought up to date
    // only in frames where a caption has changed.
    if (shareWanted_) {
        shareWanted_ = false;
        json.key("share")
            .beginObject()
            .key("title")
            .value(layout::kMainTitle)
            .key("code")
            .value(model_.buildCode())
            .endObject();
    }
    // `changes` may have been widened above. padDue_ covers a pad that has just appeared while
    // nothing in the model changed; it is cleared here so that the next quiet frame leaves the pad
    // out.
    if (padShown_ && (everything || padDue_ || changes.any())) {
        padDue_ = false;
        writePad(json);
    }
    // Tells the script when the model next wants tick(), in the same unit as `now`. It is in each
    // frame, so the latest one replaces the earlier plan, and -1 means that no tick is needed.
    const std::optional<planning::Time> next = model_.nextTick();
    json.key("tick").value(next ? static_cast<double>(next->count()) : -1.0);
    json.endObject();
    return json.text();
}

}  // namespace web
