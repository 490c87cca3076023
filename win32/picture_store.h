#pragma once

#include <wincodec.h>

#include <map>
#include <string>
#include <utility>

#include "com_ptr.h"
#include "picture.h"

// Every picture of the program, decoded once per scale from the resources
// built into the program file. A picture named "plus_idle" is the resource
// PLUS_IDLE, and its twice-as-large drawing PLUS_IDLE_2X; an even scale uses
// the large drawing, and a scale beyond its picture repeats whole pixels.
class PictureStore {
public:
    PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // False when Windows could not give us its picture decoder.
    bool ready() const { return static_cast<bool>(factory_); }

    // The picture at this scale; null when the program file lacks it.
    const Picture* get(const std::wstring& name, int scale);

private:
    ComPtr<IWICImagingFactory> factory_;
    std::map<std::pair<std::wstring, int>, Picture> pictures_;
};
