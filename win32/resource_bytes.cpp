/*
 * Finds a resource in the running program's own module and returns a view of its bytes, uncopied;
 * a failed step gives an empty span.
 */
#include "resource_bytes.h"

#include <windows.h>

std::span<const std::byte> resourceBytes(const wchar_t* name) {
    HRSRC info = FindResourceW(nullptr, name, RT_RCDATA);
    if (info == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(nullptr, info);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(data), SizeofResource(nullptr, info)};
}
