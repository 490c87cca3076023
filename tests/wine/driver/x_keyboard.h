#pragma once

#include <windows.h>

#include <string>

namespace wine_driver {

// The keyboard as the X server sees it: each key goes out as a line to the
// gestures script, which presses it through XTEST (xdotool), so it reaches
// the program the way a user's key does. Keys pressed through SendInput
// would never reach the X server, and Wine lets go of a Shift or Ctrl the X
// server does not hold whenever the pointer crosses a window edge (each
// SendInput move does, as Wine warps the X pointer by a grab).
class XKeyboard {
public:
    // `path` is the script's pipe, a Unix path.
    explicit XKeyboard(const std::string& path);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // A chord as xdotool names it ("ctrl+z", "Escape"), pressed and released.
    void chord(const std::string& keys);
    // Presses and holds a modifier ("shift", "ctrl"), whose virtual key is
    // `vk`, and waits until Windows has it down; release() lets it go and
    // waits until it is up.
    void press(const std::string& key, int vk);
    void release(const std::string& key, int vk);
    // Moves the X server's pointer to the screen pixel and clicks the left
    // button there: with no window manager, the keys go to the window under the X pointer, which a
    // SendInput move or click does not carry from one window to another.
    void clickAt(POINT at);
    // Clicks into the control until it has the keyboard focus; fails naming
    // `what` when it never takes it.
    void clickInto(HWND control, const std::string& what);

private:
    void send(const std::string& line);
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
};

// Holds a modifier down for a scope; an empty name holds nothing.
class HeldKey {
public:
    HeldKey(XKeyboard& keyboard, std::string key, int vk);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    XKeyboard& keyboard_;
    std::string key_;
    int vk_;
};

}  // namespace wine_driver
