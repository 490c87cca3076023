#include "win32_clipboard.h"

#include <cstring>

#include "text.h"

namespace {

// Holds the clipboard open, and closes it on the way out.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool open() const { return open_; }

private:
    bool open_;
};

// Windows' text has CR LF line ends.
std::wstring withCrLf(std::string_view utf8) {
    std::wstring out;
    for (const wchar_t c : widen(utf8)) {
        if (c == L'\n') {
            out += L'\r';
        }
        out += c;
    }
    return out;
}

}  // namespace

bool Win32Clipboard::writeText(std::string_view utf8) {
    const std::wstring text = withCrLf(utf8);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, text.data(), bytes);
        GlobalUnlock(memory);
    }
    const OpenClipboardScope clipboard(owner_);
    if (!clipboard.open() || !EmptyClipboard() ||
        SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    // The clipboard owns the memory now.
    return true;
}

std::variant<std::string, planning::CodeError> Win32Clipboard::readText() {
    const OpenClipboardScope clipboard(owner_);
    if (!clipboard.open()) {
        return planning::CodeError::Empty;
    }
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return CountClipboardFormats() == 0 ? planning::CodeError::Empty
                                            : planning::CodeError::NotText;
    }
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) {
        return planning::CodeError::NotText;
    }
    // Each UTF-16 unit is at least one byte of UTF-8: a text of more units
    // than a build's bound is too long whatever it says.
    const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr) {
        return planning::CodeError::NotText;
    }
    std::size_t length = 0;
    while (length < units && length <= planning::kMaxPasteBytes && text[length] != L'\0') {
        ++length;
    }
    std::variant<std::string, planning::CodeError> result = planning::CodeError::TooLong;
    if (length <= planning::kMaxPasteBytes) {
        result = narrow(std::wstring_view(text, length));
    }
    GlobalUnlock(data);
    return result;
}
