/*
 * Moves text between UTF-8 strings and the Windows clipboard's CF_UNICODETEXT format. The
 * constructor makes a message-only window, which every later call passes to OpenClipboard. Each
 * operation opens the clipboard with a retry and closes it again before it reports a failure.
 */
#include "clipboard_text.h"

#include <cstring>

#include "deadline.h"
#include "utf8.h"

namespace wine_driver {

ClipboardText::ClipboardText() {
    owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (owner_ == nullptr) {
        fail("cannot make the clipboard's owner window (error " + std::to_string(GetLastError()) +
             ")");
    }
}

ClipboardText::~ClipboardText() {
    DestroyWindow(owner_);
}

// Another program (the one under test) may hold the clipboard open for a
// moment: wait for it rather than fail.
void ClipboardText::open() const {
    waitFor([this] { return OpenClipboard(owner_) != FALSE; }, 10000, "the clipboard to open");
}

std::optional<std::string> ClipboardText::read() const {
    open();
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = narrow(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ClipboardText::write(const std::string& utf8) {
    const std::wstring wide = widen(utf8);
    // The extra character is the terminating null that CF_UNICODETEXT requires, and
    // SetClipboardData needs movable memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        fail("no memory for the clipboard's text");
    }
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    std::memcpy(target, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // Opened only once the text is ready, which keeps the time other programs are locked out
    // short.
    open();
    const bool done = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!done) {
        // Once SetClipboardData succeeds the system owns the memory, so it is freed here only on
        // failure.
        GlobalFree(memory);
        fail("cannot put text on the clipboard (error " + std::to_string(GetLastError()) + ")");
    }
}

void ClipboardText::clear() {
    open();
    const bool done = EmptyClipboard() != FALSE;
    CloseClipboard();
    if (!done) {
        fail("cannot empty the clipboard");
    }
}

}  // namespace wine_driver
