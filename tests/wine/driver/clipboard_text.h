#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wine_driver {

// The system clipboard as another program sees it: what a copy put there,
// and text (or nothing) put there for a paste. Windows only lets a window
// own the clipboard's data, so the driver keeps a hidden one.
class ClipboardText {
public:
    ClipboardText();
    ~ClipboardText();
    ClipboardText(const ClipboardText&) = delete;
    ClipboardText& operator=(const ClipboardText&) = delete;

    // The Unicode text on the clipboard, as UTF-8; none when it holds no text.
    std::optional<std::string> read() const;
    // Replaces whatever the clipboard holds with `utf8`.
    void write(const std::string& utf8);
    // Leaves the clipboard empty.
    void clear();

private:
    void open() const;
    HWND owner_ = nullptr;
};

}  // namespace wine_driver
