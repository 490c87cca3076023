/*
 * Builds an icon file in memory: a 6-byte header, a 16-byte directory entry per image, then the
 * payloads in the same order. Payloads are encoded first because each entry records its payload's
 * length and absolute offset. Numbers go through put16 and put32, low byte first.
 */
#include "ico_file.h"

#include <QBuffer>

namespace {

void put16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void put32(QByteArray& out, std::uint32_t v) {
    put16(out, static_cast<int>(v & 0xffff));
    put16(out, static_cast<int>(v >> 16));
}

QByteArray bitmap(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // One bit per pixel, padded to whole 32-bit words: a width of 48 gives (79 / 32) * 4 = 8
    // bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);                                 // header size
    put32(out, static_cast<std::uint32_t>(w));      // width
    put32(out, static_cast<std::uint32_t>(h * 2));  // colour and mask rows
    put16(out, 1);                                  // planes
    put16(out, 32);                                 // bits per pixel
    put32(out, 0);                                  // uncompressed
    put32(out, static_cast<std::uint32_t>(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    // Rows are stored bottom-up, in the colour data and the mask alike.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) put32(out, line[x]);  // B, G, R, A in memory order
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // Only fully transparent pixels are masked. The leftmost pixel takes the highest bit,
            // so x = 10 sets 0x20 in byte 1.
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

}  // namespace

QByteArray icoFile(const std::vector<QImage>& images) {
    std::vector<QByteArray> payloads;
    for (const QImage& image : images) {
        payloads.push_back(image.width() >= 256 ? png(image) : bitmap(image));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, static_cast<int>(images.size()));
    // The first payload follows the whole directory: six images start at 6 + 96 = 102.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        const int h = images[i].height();
        // A byte cannot hold 256, so the format uses 0 for that size.
        out.append(static_cast<char>(w >= 256 ? 0 : w));
        out.append(static_cast<char>(h >= 256 ? 0 : h));
        out.append('\0');  // no palette
        out.append('\0');
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<std::uint32_t>(payloads[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    for (const QByteArray& payload : payloads) out.append(payload);
    return out;
}
