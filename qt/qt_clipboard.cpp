#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "layout_qt.h"

bool QtClipboard::writeText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(layout::qt(text));
    return true;
}

std::variant<std::string, planning::CodeError> QtClipboard::readText() {
    using planning::CodeError;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (mime == nullptr) {
        return CodeError::Empty;
    }
    if (!mime->hasText()) {
        // A picture, a file, ...; nothing at all is empty.
        return mime->formats().isEmpty() ? CodeError::Empty : CodeError::NotText;
    }
    const QString text = mime->text();
    // Measured before it is converted: megabytes are refused unread. A
    // character is at least one byte of UTF-8.
    if (static_cast<std::size_t>(text.size()) > planning::kMaxPasteBytes) {
        return CodeError::TooLong;
    }
    return text.toStdString();
}
