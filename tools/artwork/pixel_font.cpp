/*
 * Loads a PCF font into a map from code points to unpacked glyphs, then measures and draws text
 * from it. The constructor reads the table directory, then the accelerators, metrics and bitmaps,
 * and the encodings last, because each encoded character is built from the other tables' data.
 * Reader carries the position and byte order through all of this and throws when a read would
 * leave the data. After construction the font is only read; width() and draw() step through text
 * alike, so measured and drawn lengths agree.
 */
#include "pixel_font.h"

#include <QFile>

#include <stdexcept>

namespace {

// Table types and format bits of the PCF container.
constexpr std::uint32_t kAccelerators = 1u << 1;
constexpr std::uint32_t kMetrics = 1u << 2;
constexpr std::uint32_t kBitmaps = 1u << 3;
constexpr std::uint32_t kEncodings = 1u << 5;
constexpr std::uint32_t kBdfAccelerators = 1u << 8;
constexpr std::uint32_t kByteMsb = 1u << 2;
constexpr std::uint32_t kBitMsb = 1u << 3;
constexpr std::uint32_t kCompressedMetrics = 0x100;

// A bounds-checked cursor over the file's bytes. It keeps a reference, so the byte array must
// outlive it. The byte order is a mode that applies to every multi-byte read until setMsb()
// changes it.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    void seek(std::uint32_t offset) {
        // An offset equal to the size is accepted; the next read then throws.
        if (offset > static_cast<std::uint32_t>(data_.size())) {
            throw std::runtime_error("PCF table outside the file");
        }
        pos_ = offset;
    }
    std::uint32_t pos() const { return pos_; }
    void setMsb(bool msb) { msb_ = msb; }

    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(data_[static_cast<qsizetype>(pos_++)]);
    }
    std::uint32_t u16() {
        // Two separate statements fix the order of the reads, which a single expression would
        // leave open.
        const std::uint32_t a = u8();
        const std::uint32_t b = u8();
        return msb_ ? (a << 8 | b) : (b << 8 | a);
    }
    // Going through 16 bits carries the sign over: 0xFFFE becomes -2, not 65534.
    std::int32_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint32_t a = u16();
        const std::uint32_t b = u16();
        return msb_ ? (a << 16 | b) : (b << 16 | a);
    }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    // Reads a byte at an absolute offset without moving the cursor, as glyph bits are fetched out
    // of sequence.
    std::uint8_t at(std::uint32_t offset) const {
        if (offset >= static_cast<std::uint32_t>(data_.size())) {
            throw std::runtime_error("PCF bitmap outside the file");
        }
        return static_cast<std::uint8_t>(data_[static_cast<qsizetype>(offset)]);
    }

private:
    void need(std::uint32_t n) const {
        if (pos_ + n > static_cast<std::uint32_t>(data_.size())) {
            throw std::runtime_error("PCF file ends early");
        }
    }

    const QByteArray& data_;
    std::uint32_t pos_ = 0;
    bool msb_ = false;
};

struct Table {
    std::uint32_t format = 0;
    std::uint32_t offset = 0;
    bool present = false;
};

// Opens a table: its own format word (always little-endian) comes first.
std::uint32_t openTable(Reader& in, const Table& table) {
    if (!table.present) {
        throw std::runtime_error("PCF file lacks a required table");
    }
    in.seek(table.offset);
    // The previous table may have left the reader in big-endian mode, which would garble this
    // format word.
    in.setMsb(false);
    const std::uint32_t format = in.u32();
    in.setMsb((format & kByteMsb) != 0);
    return format;
}

}  // namespace

PixelFont::PixelFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot open font " + path.toStdString());
    }
    const QByteArray data = file.readAll();
    Reader in(data);
    // The file starts with the bytes 01 66 63 70; the reader begins in little-endian mode, so they
    // read as 0x70636601.
    if (in.u32() != 0x70636601u) {
        throw std::runtime_error("not a PCF font: " + path.toStdString());
    }
    const std::uint32_t count = in.u32();
    Table accel, metrics, bitmaps, encodings;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t type = in.u32();
        // Each directory entry holds type, format, size and offset in that order; braced
        // initialisation evaluates left to right, so the format is read here.
        Table t{in.u32(), 0, true};
        in.u32();  // size
        t.offset = in.u32();
        if (type == kMetrics)
            metrics = t;
        if (type == kBitmaps)
            bitmaps = t;
        if (type == kEncodings)
            encodings = t;
        // The BDF accelerators win wherever they stand in the directory: they replace a plain
        // table found earlier and are not replaced by a later one.
        if (type == kBdfAccelerators || (type == kAccelerators && !accel.present))
            accel = t;
    }

    openTable(in, accel);
    // Skips eight single-byte fields that stand before the font's ascent and descent.
    for (int i = 0; i < 8; ++i) in.u8();
    ascent_ = in.s32();
    descent_ = in.s32();

    // Per-glyph metrics.
    struct Metric {
        int left, right, advance, ascent, descent;
    };
    std::vector<Metric> metricList;
    {
        const std::uint32_t format = openTable(in, metrics);
        if (format & kCompressedMetrics) {
            const std::uint32_t n = in.u16();
            for (std::uint32_t i = 0; i < n; ++i) {
                Metric m{};
                // Compressed metrics are single bytes biased by 0x80, so 0x86 means 6 and 0x7E
                // means -2.
                m.left = in.u8() - 0x80;
                m.right = in.u8() - 0x80;
                m.advance = in.u8() - 0x80;
                m.ascent = in.u8() - 0x80;
                m.descent = in.u8() - 0x80;
                metricList.push_back(m);
            }
        } else {
            const std::uint32_t n = in.u32();
            for (std::uint32_t i = 0; i < n; ++i) {
                Metric m{};
                m.left = in.s16();
                m.right = in.s16();
                m.advance = in.s16();
                m.ascent = in.s16();
                m.descent = in.s16();
                in.u16();  // attributes
                metricList.push_back(m);
            }
        }
    }

    // Bitmap offsets; the bitmap data follows the size table.
    std::vector<std::uint32_t> offsets;
    std::uint32_t bitmapBase = 0;
    std::uint32_t bitmapFormat = 0;
    {
        bitmapFormat = openTable(in, bitmaps);
        const std::uint32_t n = in.u32();
        for (std::uint32_t i = 0; i < n; ++i) offsets.push_back(in.u32());
        // Four total sizes, one per possible row padding, lie between the offsets and the bits;
        // they are read only to move the cursor to the bitmap base.
        for (int i = 0; i < 4; ++i) in.u32();
        bitmapBase = in.pos();
    }
    // Glyph indices address both lists, so equal lengths let one check against the metrics cover
    // the offsets too.
    if (offsets.size() != metricList.size()) {
        throw std::runtime_error("PCF metrics and bitmaps disagree");
    }
    const std::uint32_t rowPad = 1u << (bitmapFormat & 3u);
    const std::uint32_t scanUnit = 1u << ((bitmapFormat >> 4) & 3u);
    const bool bitMsb = (bitmapFormat & kBitMsb) != 0;
    const bool byteMsb = (bitmapFormat & kByteMsb) != 0;

    auto makeGlyph = [&](std::uint32_t index) {
        const Metric& m = metricList[index];
        Glyph g;
        g.left = m.left;
        g.width = m.right - m.left;
        g.ascent = m.ascent;
        g.advance = m.advance;
        g.rows = m.ascent + m.descent;
        if (g.width < 0 || g.rows < 0)
            throw std::runtime_error("PCF glyph with negative size");
        // Rounds a row up to whole padding units: 9 pixels with 4-byte padding take (9 + 31) / 32
        // * 4 = 4 bytes.
        const std::uint32_t rowBytes =
            (static_cast<std::uint32_t>(g.width) + 8 * rowPad - 1) / (8 * rowPad) * rowPad;
        g.bits.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows), 0);
        for (int row = 0; row < g.rows; ++row) {
            for (int col = 0; col < g.width; ++col) {
                std::uint32_t byte = static_cast<std::uint32_t>(col) / 8;
                // Bytes are swapped within each scan unit when byte and bit
                // order differ.
                if (byteMsb != bitMsb && scanUnit > 1) {
                    // With a scan unit of 4, byte 1 is fetched from position 2 and byte 4 from
                    // position 7.
                    byte = (byte / scanUnit) * scanUnit + (scanUnit - 1 - byte % scanUnit);
                }
                const std::uint8_t value = in.at(bitmapBase + offsets[index] +
                                                 static_cast<std::uint32_t>(row) * rowBytes + byte);
                const int bit = col % 8;
                const bool on = bitMsb ? (value >> (7 - bit)) & 1 : (value >> bit) & 1;
                g.bits[static_cast<std::size_t>(row * g.width + col)] = on ? 1 : 0;
            }
        }
        return g;
    };

    // Encodings: a two-byte table of glyph indices.
    openTable(in, encodings);
    // The header gives the low byte's range before the high byte's.
    const int min2 = in.s16();
    const int max2 = in.s16();
    const int min1 = in.s16();
    const int max1 = in.s16();
    in.u16();  // default char
    for (int b1 = min1; b1 <= max1; ++b1) {
        for (int b2 = min2; b2 <= max2; ++b2) {
            // The index must be read even for an unused cell, or every later cell would be
            // shifted. 0xffff marks a character without a glyph.
            const std::uint32_t index = in.u16();
            if (index == 0xffff || index >= metricList.size())
                continue;
            // The high byte is the row: 0x4E and 0x2D make U+4E2D.
            glyphs_.emplace(static_cast<char32_t>(b1 << 8 | b2), makeGlyph(index));
        }
    }
}

const PixelFont::Glyph* PixelFont::glyph(char32_t code) const {
    const auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int PixelFont::width(const QString& text, bool heavy) const {
    int w = 0;
    // Conversion to UCS-4 joins surrogate pairs, so a character outside the basic plane is looked
    // up as one code point.
    for (const char32_t c : text.toUcs4()) {
        const Glyph* g = glyph(c);
        if (g == nullptr)
            throw std::runtime_error("glyph missing from the pixel font");
        w += g->advance + (heavy ? 1 : 0);
    }
    return w;
}

void PixelFont::draw(QImage& image, int x, int baseline, const QString& text, QColor color,
                     int scale, bool heavy) const {
    const QRgb rgb = color.rgba();
    int pen = x;
    for (const char32_t c : text.toUcs4()) {
        const Glyph* g = glyph(c);
        // Checked as the text is drawn, so glyphs before a missing one are already in the image
        // when this throws.
        if (g == nullptr)
            throw std::runtime_error("glyph missing from the pixel font");
        for (int pass = 0; pass < (heavy ? 2 : 1); ++pass) {
            for (int row = 0; row < g->rows; ++row) {
                for (int col = 0; col < g->width; ++col) {
                    if (!g->bits[static_cast<std::size_t>(row * g->width + col)])
                        continue;
                    // Everything is added in font pixels and scaled last. With baseline 20, ascent
                    // 12 and scale 2, the glyph's first row lands on image rows 16 and 17.
                    const int px = (pen + g->left + col + pass) * scale;
                    const int py = (baseline - g->ascent + row) * scale;
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            // Pixels beyond the image are dropped, so text may overhang its
                            // border.
                            if (image.rect().contains(px + dx, py + dy)) {
                                image.setPixel(px + dx, py + dy, rgb);
                            }
                        }
                    }
                }
            }
        }
        pen += g->advance + (heavy ? 1 : 0);
    }
}
