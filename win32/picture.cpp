/*
 * Builds pictures from PNG bytes through WIC or from pixels baked into the program, and paints
 * them with GDI. On success pixels_ points at 32-bit rows, and bitmap_ is set only when those rows
 * live in a DIB section. The drawing calls branch on that: with a bitmap they select it into a
 * memory DC, without one they hand GDI the raw rows. Enlarging reads through pixels_, so it works
 * on either kind, and its result owns a bitmap.
 */
#include "picture.h"

#include <wincodec.h>

#include <cstring>

#include "com_ptr.h"
#include "memory_dc.h"

namespace {

// The header of a picture's rows as GDI reads them from memory.
BITMAPINFO rowsOf(int width, int height) {
    // The braces zero the other fields; GDI accepts a zero image size for BI_RGB. Rows of 32-bit
    // pixels need no padding, so a row is exactly width * 4 bytes.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

// When GDI refuses the section, bitmap_ is empty and bits_ null though the size is set, so callers
// test bitmap_ before writing pixels.
Picture::Picture(int width, int height) : width_(width), height_(height) {
    const BITMAPINFO info = rowsOf(width, height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    pixels_ = bits_;
}

std::optional<Picture> Picture::decode(IWICImagingFactory& factory,
                                       std::span<const std::byte> png) {
    if (png.empty()) {
        return std::nullopt;
    }
    // The stream reads the caller's bytes in place, so they must stay valid until CopyPixels has
    // run.
    ComPtr<IWICStream> stream;
    if (FAILED(factory.CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(
            const_cast<BYTE*>(reinterpret_cast<const BYTE*>(png.data())),
            static_cast<DWORD>(png.size())))) {
        return std::nullopt;
    }
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    // Each step needs the one before it, and || stops at the first failure. The target format is
    // premultiplied because AlphaBlend requires that.
    if (FAILED(factory.CreateDecoderFromStream(stream.get(), nullptr,
                                               WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory.CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return std::nullopt;
    }
    UINT width = 0;
    UINT height = 0;
    // The cap also keeps the byte count below in range: 4096 * 4096 * 4 is 67,108,864.
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 4096 ||
        height > 4096) {
        return std::nullopt;
    }
    Picture picture(static_cast<int>(width), static_cast<int>(height));
    if (!picture.bitmap_) {
        return std::nullopt;
    }
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(picture.bits_)))) {
        return std::nullopt;
    }
    return picture;
}

Picture Picture::baked(const baked_pictures::Picture& picture) {
    if (!picture.alpha) {
        // Drawn from where it lies: nothing decoded, nothing copied.
        Picture out;
        // bitmap_ stays empty here, which is how the drawing calls recognise such a picture; the
        // pixels are borrowed, not owned.
        out.width_ = picture.width;
        out.height_ = picture.height;
        out.pixels_ = reinterpret_cast<const std::uint32_t*>(picture.pixels);
        out.outline_ = picture.outline;
        return out;
    }
    // AlphaBlend reads from a bitmap: one copy into one, no decoder.
    Picture out(picture.width, picture.height);
    if (out.bitmap_) {
        std::memcpy(
            out.bits_, picture.pixels,
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
        out.outline_ = picture.outline;
    }
    return out;
}

Picture Picture::enlarged(int factor) const {
    Picture out(width_ * factor, height_ * factor);
    if (!out.bitmap_) {
        return out;
    }
    out.outline_ = outline_;
    // The rectangles stay unscaled and only the multiplier grows: enlarging by 2 and then by 3
    // gives 6.
    out.outlineScale_ = outlineScale_ * factor;
    for (int y = 0; y < out.height_; ++y) {
        std::uint32_t* row =
            out.bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width_);
        for (int x = 0; x < out.width_; ++x) {
            // Integer division repeats pixels: with factor 3, columns 6, 7 and 8 all read source
            // column 2. The factor must be at least 1.
            row[x] = pixel(x / factor, y / factor);
        }
    }
    return out;
}

void Picture::copyTo(HDC dc, int x, int y) const {
    copyPartTo(dc, x, y, RECT{0, 0, width_, height_});
}

void Picture::copyPartTo(HDC dc, int x, int y, const RECT& source) const {
    if (!bitmap_) {
        const BITMAPINFO info = rowsOf(width_, height_);
        const int width = source.right - source.left;
        // For a picture 100 rows high and a source from row 10 to row 30, the height is 20 and the
        // start row passed below is 100 - 30 = 70.
        const int height = source.bottom - source.top;
        // GDI counts a DIB's source rows from the bottom, top-down rows too.
        StretchDIBits(dc, x, y, width, height, source.left, height_ - source.bottom, width, height,
                      pixels_, &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    // Through a memory DC the source counts from the top left, so nothing is flipped here.
    MemoryDc memory(dc, bitmap_.get());
    BitBlt(dc, x, y, source.right - source.left, source.bottom - source.top, memory.get(),
           source.left, source.top, SRCCOPY);
}

void Picture::blendTo(HDC dc, int x, int y) const {
    if (!bitmap_) {
        copyTo(dc, x, y);  // only opaque pictures go without a bitmap
        return;
    }
    MemoryDc memory(dc, bitmap_.get());
    // A constant alpha of 255 leaves the strength to each pixel's own alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width_, height_, memory.get(), 0, 0, width_, height_, blend);
}
