#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "assets/baked_pictures.h"
#include "gdi_handle.h"

struct IWICImagingFactory;

// One decoded picture: 32-bit top-down rows with premultiplied alpha. A
// picture decoded at run time, or enlarged, lives in a DIB section ready for
// BitBlt and AlphaBlend (button faces); an opaque picture baked into the
// program is drawn straight from the program file's read-only pixels, with
// no copy.
class Picture {
public:
    // Decodes a PNG with WIC; nothing when the bytes are not a picture.
    static std::optional<Picture> decode(IWICImagingFactory& factory,
                                         std::span<const std::byte> png);
    // A picture decoded when the program was built, with its outline.
    static Picture baked(const baked_pictures::Picture& picture);

    // The same picture with every pixel repeated `factor` times in both
    // directions: whole-number scales stay sharp.
    Picture enlarged(int factor) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // The outline made with the picture when it was built, in pixels of
    // the picture divided by outlineScale(); empty when it must be cut
    // from the pixels.
    std::span<const baked_pictures::Rect> bakedOutline() const { return outline_; }
    int outlineScale() const { return outlineScale_; }
    // Pixel (x, y) as 0xAARRGGBB, premultiplied.
    std::uint32_t pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    // Copies the picture, or the part of it at `source`, to `dc` at (x, y).
    void copyTo(HDC dc, int x, int y) const;
    void copyPartTo(HDC dc, int x, int y, const RECT& source) const;
    // Draws it over what `dc` shows, through its alpha channel.
    void blendTo(HDC dc, int x, int y) const;

private:
    Picture(int width, int height);
    Picture() = default;

    int width_ = 0;
    int height_ = 0;
    GdiHandle<HBITMAP> bitmap_;
    std::uint32_t* bits_ = nullptr;  // bitmap_'s, when there is one
    // What is drawn and read: bits_, or the program file's baked pixels.
    const std::uint32_t* pixels_ = nullptr;
    std::span<const baked_pictures::Rect> outline_;
    int outlineScale_ = 1;
};
