// The functions the page's script calls. Each answers with JSON text that
// stays valid until the next call.

#include <emscripten/emscripten.h>

#include <string>

#include "web/page.h"

namespace {

// Built on the first call and kept for the life of the module, so the functions below share one
// page and its state.
web::Page& page() {
    static web::Page instance;
    return instance;
}

// Owns the text behind the pointer last returned. The next answer replaces it, so the script has
// to copy the string out before calling again.
std::string answer;

// Moves the text into `answer` before taking its pointer: a pointer into `text` itself would
// dangle once this returns.
const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kat_scene() {
    return give(page().scene());
}
// Flags cross as ints, and a nonzero one counts as true. Besides answering, this settles whether
// later frames carry the pad's state.
EMSCRIPTEN_KEEPALIVE const char* kat_place(int width, int height, double ratio, int coarse) {
    return give(page().place(width, height, ratio, coarse != 0));
}
// The last four numbers form the room as x, y, width, height. The balloon placed is the model's
// present one, so this is for after the frame that reported it.
EMSCRIPTEN_KEEPALIVE const char* kat_place_balloon(int width, int height, int x, int y,
                                                   int roomWidth, int roomHeight) {
    return give(page().placeBalloon(width, height, {x, y, roomWidth, roomHeight}));
}
EMSCRIPTEN_KEEPALIVE const char* kat_start(const char* fragment, double now) {
    return give(page().start(fragment, now));
}
// A `button` outside the button list means none, so -1 serves when no button is under the pointer.
EMSCRIPTEN_KEEPALIVE const char* kat_hover(int button, int modifiers, double now) {
    return give(page().hover(button, modifiers, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_modifiers(int modifiers, double now) {
    return give(page().modifiersChanged(modifiers, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_press(int button, int modifiers, int touch, double now) {
    return give(page().press(button, modifiers, touch != 0, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_release(int button, double now) {
    return give(page().release(button, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_click(int button, int modifiers, double now) {
    return give(page().click(button, modifiers, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_wheel(int x, int y, int delta, int modifiers, double now) {
    return give(page().wheel(x, y, delta, modifiers, now));
}
// `focused` is a button index, or a number outside the list when no button has the focus; `key` is
// a name such as "z" or "Enter".
EMSCRIPTEN_KEEPALIVE const char* kat_key(const char* key, int modifiers, int focused, int repeat,
                                         double now) {
    return give(page().key(key, modifiers, focused, repeat != 0, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_tick(double now) {
    return give(page().tick(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_deactivated(double now) {
    return give(page().deactivated(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_notice_closed() {
    return give(page().noticeClosed());
}
EMSCRIPTEN_KEEPALIVE const char* kat_open_menu(double now) {
    return give(page().openMenu(now));
}
// `command` is a number that kat_scene or kat_open_menu gave out; the -1 they use for no command
// is refused.
EMSCRIPTEN_KEEPALIVE const char* kat_run(int command, double now) {
    return give(page().run(command, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_copy(double now) {
    return give(page().copy(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_paste(const char* text, double now) {
    return give(page().paste(text, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_select_row(int row) {
    return give(page().selectRow(row));
}
EMSCRIPTEN_KEEPALIVE const char* kat_tap_window(int x, int y) {
    return give(page().tapWindow(x, y));
}
// 1 toggles the Shift batch and 2 the Ctrl batch; other numbers change nothing.
EMSCRIPTEN_KEEPALIVE const char* kat_pad_batch(int batch) {
    return give(page().togglePadBatch(batch));
}
EMSCRIPTEN_KEEPALIVE const char* kat_pad_press(int raise, double now) {
    return give(page().padPress(raise != 0, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_pad_release(int raise, double now) {
    return give(page().padRelease(raise != 0, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_pad_click(int raise, double now) {
    return give(page().padClick(raise != 0, now));
}
// Copies nothing itself: the answer carries a "share" member for the script to act on, and
// kat_link_copied reports back afterwards.
EMSCRIPTEN_KEEPALIVE const char* kat_share_link() {
    return give(page().shareLink());
}
EMSCRIPTEN_KEEPALIVE const char* kat_link_copied(double now) {
    return give(page().linkCopied(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_open_targets() {
    return give(page().openTargets());
}
EMSCRIPTEN_KEEPALIVE const char* kat_close_targets() {
    return give(page().closeTargets());
}
EMSCRIPTEN_KEEPALIVE const char* kat_target_entry(int target, const char* text, double now) {
    return give(page().setTargetEntry(target, text, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_targets_from_scratch(int on, double now) {
    return give(page().setTargetsFromScratch(on != 0, now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_apply_targets(double now) {
    return give(page().applyTargets(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_copy_targets(double now) {
    return give(page().copyTargets(now));
}
EMSCRIPTEN_KEEPALIVE const char* kat_targets_key(const char* key, int modifiers, double now) {
    return give(page().targetsKey(key, modifiers, now));
}

}  // extern "C"
