#pragma once

// The window model as the page's script sees it: every call takes the
// browser's input in the model's terms and answers with what to paint, as
// JSON. What the page shows, says and where it puts it is decided here and
// in planning/; the script only moves it between the DOM and these calls.

#include <optional>
#include <string>
#include <string_view>

#include "planning/window_model.h"
#include "web/json_writer.h"
#include "web/web_clipboard.h"

namespace web {

// Shift and Ctrl as one number: bit 0 Shift, bit 1 Ctrl.
planning::Modifiers modifiersOf(int bits);

// A key as the browser names it (KeyboardEvent.key), with the modifiers.
planning::KeyChord chordOf(std::string_view key, int modifiers);

class Page {
public:
    Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // What never changes: the window's size, pictures, controls and their
    // names, the skin's colours and the page's own texts.
    std::string scene() const;
    // Where the window goes, and on a touch screen (`coarse`: the primary
    // pointer is a finger) the pad with its keys, in a viewport of this
    // many CSS pixels at `ratio` device pixels each.
    std::string place(int width, int height, double ratio, bool coarse);
    // Where a balloon whose text measured `width` by `height` design pixels
    // goes, with `room` (design pixels, from the window's corner) to show in.
    std::string placeBalloon(int width, int height, layout::Rect room) const;

    // Each of these answers with a frame: what to paint again (frame()).
    std::string start(std::string_view fragment, double now);
    std::string hover(int button, int modifiers, double now);
    std::string modifiersChanged(int modifiers, double now);
    // `touch`: a finger, whose preview shows at once (a touch screen has no
    // hover to rest on).
    std::string press(int button, int modifiers, bool touch, double now);
    std::string release(int button, double now);
    std::string click(int button, int modifiers, double now);
    std::string wheel(int x, int y, int delta, int modifiers, double now);
    std::string key(std::string_view key, int modifiers, int focused, bool repeat, double now);
    std::string tick(double now);
    std::string deactivated(double now);
    std::string noticeClosed();
    // The context menu's entries, and a frame.
    std::string openMenu(double now);
    std::string run(int command, double now);
    // Ctrl+C's copy event, and a paste from anywhere (a paste event, the
    // asynchronous clipboard, the page's own text field).
    std::string copy(double now);
    std::string paste(std::string_view text, double now);

    // The touch pad: a chip picks a row, a tap on the window (design
    // pixels) the row under it; ×10 and 全部 (1, 2) switch; - and + (raise
    // 0, 1) go down, come up over the key (click) or leave it (release).
    std::string selectRow(int row);
    std::string tapWindow(int x, int y);
    std::string togglePadBatch(int batch);
    std::string padPress(bool raise, double now);
    std::string padRelease(bool raise, double now);
    std::string padClick(bool raise, double now);
    // 复制链接: the frame names the build's code and the page's title for
    // the browser's share sheet, or the clipboard; linkCopied() once the
    // clipboard took the address.
    std::string shareLink();
    std::string linkCopied(double now);

    std::string openTargets();
    std::string closeTargets();
    std::string setTargetEntry(int target, std::string_view text, double now);
    std::string setTargetsFromScratch(bool on, double now);
    std::string applyTargets(double now);
    std::string copyTargets(double now);
    std::string targetsKey(std::string_view key, int modifiers, double now);

private:
    // What changed, as JSON; `taken` says whether the input was the
    // window's (the script then keeps the browser from acting on it too).
    // `everything`: every label, as on the first paint.
    std::string frame(bool taken = true, bool everything = false);
    // What the pad shows: the row, its value and what its steps give, the
    // batch, and which commands can act.
    void writePad(JsonWriter& json) const;

    WebClipboard clipboard_;
    planning::WindowModel model_{clipboard_};
    // A paste was asked for (the menu's) with no text offered: the script
    // reads the clipboard, or asks the player for the text.
    bool pasteWanted_ = false;
    // The code the page's address was last given.
    std::string code_;
    // A pad shows: each frame tells it what it shows.
    bool padShown_ = false;
    bool padDue_ = false;
    bool shareWanted_ = false;
};

}  // namespace web
