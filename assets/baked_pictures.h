#pragma once

#include <span>
#include <string_view>

// The 1x pictures decoded at build time (tools/pictures) into the pixels the
// program paints, kept in the program file's read-only data: at start a
// picture is wrapped where it lies, with nothing to inflate or copy, and a
// window's outline is read from its table instead of scanned from pixels.
// The @2x twins stay PNG in the resources: they are decoded only on a
// screen that uses them.
namespace baked_pictures {

struct Rect {
    int x;
    int y;
    int width;
    int height;
};

struct Picture {
    std::string_view name;  // as in the resources, without ".png"
    int width;
    int height;
    // Premultiplied ARGB when the picture has a pixel that is not opaque,
    // else RGB with the alpha byte 0xff; 32 bits a pixel in the machine's
    // byte order, rows of width * 4 bytes, 16-byte aligned.
    bool alpha;
    const unsigned char* pixels;
    // What a skinned window keeps of the picture (every pixel not pure
    // white), one rectangle per run of a band of alike rows.
    std::span<const Rect> outline;
};

// The picture of that name, or null when it is not baked.
const Picture* find(std::string_view name);

}  // namespace baked_pictures
