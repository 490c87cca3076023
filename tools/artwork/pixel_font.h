#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

// A bitmap font read from an X11 PCF file, drawn by copying glyph pixels so
// the captions stay crisp: no anti-aliasing, and at scale 2 every font pixel
// becomes a 2 x 2 block.
class PixelFont {
public:
    // Reads the file; throws std::runtime_error when it is not a usable PCF.
    explicit PixelFont(const QString& path);

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // Advance of the text in font pixels. Heavy lettering is one pixel
    // wider per glyph, so that the doubled strokes do not run together.
    int width(const QString& text, bool heavy = false) const;

    // Draws text with its baseline at y and its pen start at x, both in
    // picture units (multiplied by scale). Heavy lettering is the glyph
    // drawn a second time one font pixel to the right.
    void draw(QImage& image, int x, int baseline, const QString& text, QColor color, int scale,
              bool heavy = false) const;

private:
    struct Glyph {
        int left = 0;                    // left bearing
        int width = 0;                   // bitmap width
        int ascent = 0;                  // rows above the baseline
        int advance = 0;                 // pen advance
        std::vector<std::uint8_t> bits;  // width * (ascent + descent) cells, row-major
        int rows = 0;
    };

    const Glyph* glyph(char32_t code) const;

    std::unordered_map<char32_t, Glyph> glyphs_;
    int ascent_ = 0;
    int descent_ = 0;
};
