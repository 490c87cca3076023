/*
 * Looks pictures up by name and scale, makes each at its first request from baked data or a
 * resource decoded by WIC, and hands out pointers into its map. A picture that could not be made
 * is not recorded, so the next request tries again.
 */
#include "picture_store.h"

#include <cwctype>

#include "resource_bytes.h"
#include "text.h"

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

const Picture* PictureStore::get(const std::wstring& name, int scale) {
    const auto key = std::make_pair(name, scale);
    if (const auto found = pictures_.find(key); found != pictures_.end()) {
        return &found->second;
    }
    const bool large = scale % 2 == 0;
    std::optional<Picture> picture;
    if (const baked_pictures::Picture* baked =
            large ? nullptr : baked_pictures::find(narrow(name))) {
        picture = Picture::baked(*baked);
    } else if (IWICImagingFactory* factory = decoder()) {
        picture = Picture::decode(*factory, resourceBytes(resourceName(name, large).c_str()));
    }
    if (!picture) {
        return nullptr;
    }
    // Scale 4 enlarges the large drawing by 2; scale 3 enlarges the 1x drawing by 3.
    const int factor = large ? scale / 2 : scale;
    if (factor > 1) {
        picture = picture->enlarged(factor);
    }
    // Map entries stay put on later insertions, so pointers handed out hold as long as the store.
    return &pictures_.emplace(key, std::move(*picture)).first->second;
}

IWICImagingFactory* PictureStore::decoder() {
    if (!factory_ && !factoryTried_) {
        factoryTried_ = true;
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory_.put()));
    }
    return factory_.get();
}
