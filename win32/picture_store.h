#pragma once

#include <wincodec.h>

#include <map>
#include <string>
#include <utility>

#include "com_ptr.h"
#include "picture.h"

// Every picture of the program, made once per scale. The 1x drawings were
// decoded when the program was built (assets/baked_pictures.h) and are drawn
// from the program file (a face with translucent pixels from one copy of
// it); the twice-as-large ones are PNG resources decoded by
// WIC on a screen that uses them. A picture named "plus_idle" is the
// resource PLUS_IDLE, and its twice-as-large drawing PLUS_IDLE_2X; an even
// scale uses the large drawing, and a scale beyond its picture repeats
// whole pixels.
class PictureStore {
public:
    PictureStore() = default;
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture at this scale; null when the program file lacks it.
    const Picture* get(const std::wstring& name, int scale);

private:
    // Windows' picture decoder, asked for at the first picture not baked;
    // null when Windows has none.
    IWICImagingFactory* decoder();

    ComPtr<IWICImagingFactory> factory_;
    bool factoryTried_ = false;
    std::map<std::pair<std::wstring, int>, Picture> pictures_;
};
