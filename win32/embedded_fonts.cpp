/*
 * Registers each embedded font from memory and keeps the handles that succeed, so that destruction
 * removes exactly those.
 */
#include "embedded_fonts.h"

#include "resource_bytes.h"

EmbeddedFonts::EmbeddedFonts() {
    for (const wchar_t* name : {L"TAHOMA_BOLD", L"KAT_CJK_BOLD"}) {
        const auto bytes = resourceBytes(name);
        DWORD count = 0;
        HANDLE font = bytes.empty()
                          ? nullptr
                          : AddFontMemResourceEx(const_cast<std::byte*>(bytes.data()),
                                                 static_cast<DWORD>(bytes.size()), nullptr, &count);
        if (font == nullptr) {
            // One missing or rejected font does not end the loop: the other is still tried.
            complete_ = false;
        } else {
            added_.push_back(font);
        }
    }
}

EmbeddedFonts::~EmbeddedFonts() {
    for (HANDLE font : added_) {
        RemoveFontMemResourceEx(font);
    }
}
