// Decodes the program's 1x pictures at build time into the C++ source of
// baked_pictures (assets/baked_pictures.h): their pixels as the program
// paints them and each picture's outline.
//
//   bake_pictures OUTPUT.cpp NAME=PICTURE.png ...
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "qt/outline_rects.h"

namespace {

// Read as the program would read the PNG: by Qt's own reader.
QImage decode(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

bool hasTranslucentPixel(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return false;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return true;
            }
        }
    }
    return false;
}

// Bytes as a string literal, which compilers take in far faster than an
// array of numbers. Octal escapes of three digits, so no digit that follows
// is read into one.
void writeLiteral(std::ostream& out, const uchar* bytes, qsizetype size) {
    constexpr qsizetype kPerLine = 64;
    for (qsizetype i = 0; i < size; i += kPerLine) {
        out << "    \"";
        for (qsizetype j = i; j < std::min(size, i + kPerLine); ++j) {
            const unsigned c = bytes[j];
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
                out << static_cast<char>(c);
            } else {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\%03o", c);
                out << escape;
            }
        }
        out << "\"\n";
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: bake_pictures OUTPUT.cpp NAME=PICTURE.png ...\n";
        return 2;
    }
    std::ostringstream out;
    out << "// Made by bake_pictures at build time from the PNGs in assets/.\n"
           "#include \"assets/baked_pictures.h\"\n\n"
           "#include <array>\n\n"
           "namespace baked_pictures {\n\nnamespace {\n\n";
    std::ostringstream table;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "bake_pictures: " << arg << " is not NAME=PICTURE.png\n";
            return 2;
        }
        const std::string name = arg.substr(0, eq);
        const QString path = QString::fromStdString(arg.substr(eq + 1));
        const QImage decoded = decode(path);
        if (decoded.isNull()) {
            std::cerr << "bake_pictures: cannot read " << path.toStdString() << "\n";
            return 1;
        }
        // The formats QPixmap::fromImage gives the same picture on a raster
        // screen, so wrapping it there converts nothing.
        const bool alpha = hasTranslucentPixel(decoded);
        const QImage pixels = decoded.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
        const std::string id = std::to_string(i - 2);
        out << "alignas(16) constexpr char kPixels" << id << "[] =\n";
        for (int y = 0; y < pixels.height(); ++y) {
            writeLiteral(out, pixels.constScanLine(y), qsizetype(pixels.width()) * 4);
        }
        out << "    ;\n";
        const std::vector<QRect> rects = outline_rects::of(decoded);
        out << "constexpr std::array<Rect, " << rects.size() << "> kOutline" << id << "{{\n";
        for (const QRect& r : rects) {
            out << "    {" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height()
                << "},\n";
        }
        out << "}};\n\n";
        table << "    {\"" << name << "\", " << pixels.width() << ", " << pixels.height() << ", "
              << (alpha ? "true" : "false") << ", reinterpret_cast<const unsigned char*>(kPixels"
              << id << "), kOutline" << id << "},\n";
    }
    out << "const Picture kPictures[] = {\n"
        << table.str() << "};\n\n}  // namespace\n\n"
        << "const Picture* find(std::string_view name) {\n"
           "    for (const Picture& picture : kPictures) {\n"
           "        if (picture.name == name) {\n"
           "            return &picture;\n"
           "        }\n"
           "    }\n"
           "    return nullptr;\n"
           "}\n\n}  // namespace baked_pictures\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file.good() ? 0 : 1;
}
