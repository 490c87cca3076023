#include "picture_store.h"

#include <cwctype>

#include "resource_bytes.h"

namespace {

std::wstring resourceName(const std::wstring& name, bool large) {
    std::wstring out;
    for (const wchar_t c : name) {
        out += static_cast<wchar_t>(std::towupper(c));
    }
    if (large) {
        out += L"_2X";
    }
    return out;
}

}  // namespace

PictureStore::PictureStore() {
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(factory_.put()));
}

const Picture* PictureStore::get(const std::wstring& name, int scale) {
    const auto key = std::make_pair(name, scale);
    if (const auto found = pictures_.find(key); found != pictures_.end()) {
        return &found->second;
    }
    if (!factory_) {
        return nullptr;
    }
    const bool large = scale % 2 == 0;
    std::optional<Picture> picture =
        Picture::decode(*factory_.get(), resourceBytes(resourceName(name, large).c_str()));
    if (!picture) {
        return nullptr;
    }
    const int factor = large ? scale / 2 : scale;
    if (factor > 1) {
        picture = picture->enlarged(factor);
    }
    return &pictures_.emplace(key, std::move(*picture)).first->second;
}
