#include "x_keyboard.h"

#include "deadline.h"
#include "planner_window.h"
#include "utf8.h"

namespace wine_driver {
namespace {

constexpr DWORD kKeyDeadlineMs = 30000;

bool down(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace

XKeyboard::XKeyboard(const std::string& path) {
    pipe_ = CreateFileW(windowsPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr);
    if (pipe_ == INVALID_HANDLE_VALUE) {
        fail("cannot open the key pipe " + path + " (error " + std::to_string(GetLastError()) +
             ")");
    }
}

XKeyboard::~XKeyboard() {
    CloseHandle(pipe_);
}

void XKeyboard::send(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    if (!WriteFile(pipe_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        fail("cannot send \"" + line + "\" to the key pipe (error " +
             std::to_string(GetLastError()) + ")");
    }
}

void XKeyboard::chord(const std::string& keys) {
    send("key " + keys);
}

void XKeyboard::press(const std::string& key, int vk) {
    send("keydown " + key);
    waitFor([vk] { return down(vk); }, kKeyDeadlineMs, "the key " + key + " to go down");
}

void XKeyboard::release(const std::string& key, int vk) {
    send("keyup " + key);
    waitFor([vk] { return !down(vk); }, kKeyDeadlineMs, "the key " + key + " to come up");
}

void XKeyboard::clickAt(POINT at) {
    // One command, without --sync: that waits for the pointer to move,
    // forever when it is there already.
    send("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
}

void XKeyboard::clickInto(HWND control, const std::string& what) {
    // A window's X window may not take the pointer yet when Windows already
    // shows it: a click that did not reach it is made again (a second click
    // into a control changes nothing).
    const ULONGLONG end = GetTickCount64() + kKeyDeadlineMs;
    do {
        clickAt(centreOf(control));
        const ULONGLONG wait = GetTickCount64() + 500;
        while (keyboardFocus(control) != control && GetTickCount64() < wait) {
            Sleep(2);
        }
    } while (keyboardFocus(control) != control && GetTickCount64() < end);
    if (keyboardFocus(control) != control) {
        fail(what + " did not take the keyboard");
    }
}

HeldKey::HeldKey(XKeyboard& keyboard, std::string key, int vk)
    : keyboard_(keyboard), key_(std::move(key)), vk_(vk) {
    if (!key_.empty()) {
        keyboard_.press(key_, vk_);
    }
}

HeldKey::~HeldKey() {
    if (!key_.empty()) {
        keyboard_.release(key_, vk_);
    }
}

}  // namespace wine_driver
