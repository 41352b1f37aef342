// Writes the Windows executable's icon, the application icon drawing, as an
// icon file with one image for each size Windows shows: the 32 x 32 image
// in 16 colours (4 bits a pixel, with a transparency mask), and the drawing
// at 16, 48 and 256 pixels in full colour with transparency (the largest
// compressed as PNG, as Windows reads it).
// Usage: write_ico FILE

#include "ui/icons.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSmallPixels = 16;   // full-colour bitmaps, 32 bits a pixel
constexpr int kMediumPixels = 48;
constexpr int kPngPixels = 256;    // compressed; the size an icon entry writes as 0
constexpr int kColours = 16;
constexpr int kIndexedBits = 4;
constexpr int kFullColourBits = 32;
constexpr int kBitmapHeaderBytes = 40;
constexpr int kHeaderBytes = 6;
constexpr int kEntryBytes = 16;

void Put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void Put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Rows of an icon bitmap are padded to whole 32-bit words.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

struct TIconImage {
    int pixels;
    int colours;  // 0 for more than 256
    int bits;
    QByteArray data;
};

void PutBitmapHeader(QByteArray& out, int pixels, int bits)
{
    Put32(out, kBitmapHeaderBytes);
    Put32(out, pixels);
    Put32(out, 2 * pixels);  // the colours and the mask
    Put16(out, 1);
    Put16(out, bits);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);  // uncompressed; sizes and counts implied
}

// The transparency mask, bottom row first: 1 where the image is clear.
void PutMask(QByteArray& out, int pixels, auto clear)
{
    const int maskRow = RowBytes(pixels, 1);
    for (int y = pixels - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < pixels; ++x) {
            if (clear(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

// The indexed image; index kColours is the transparency: colour 0, mask 1.
TIconImage IndexedImage(const QImage& image)
{
    const int w = image.width();
    QByteArray out;
    PutBitmapHeader(out, w, kIndexedBits);
    for (int i = 0; i < kColours; ++i) {
        const QRgb c = image.color(i);
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(0));
    }
    const int colourRow = RowBytes(w, kIndexedBits);
    for (int y = w - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < w; ++x) {
            const int index = image.pixelIndex(x, y);
            row[x / 2] = char(row[x / 2] | ((index < kColours ? index : 0) << (x % 2 ? 0 : 4)));
        }
        out.append(row);
    }
    PutMask(out, w, [&image](int x, int y) { return image.pixelIndex(x, y) >= kColours; });
    return {w, kColours, kIndexedBits, out};
}

TIconImage FullColourImage(const QImage& drawing)
{
    const QImage image = drawing.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    QByteArray out;
    PutBitmapHeader(out, w, kFullColourBits);
    for (int y = w - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    }
    PutMask(out, w, [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 0; });
    return {w, 0, kFullColourBits, out};
}

TIconImage PngImage(const QImage& drawing)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    drawing.save(&buffer, "PNG");
    return {drawing.width(), 0, kFullColourBits, png};
}

QByteArray IcoFile(const std::vector<TIconImage>& images)
{
    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, quint16(images.size()));
    qsizetype offset = kHeaderBytes + kEntryBytes * qsizetype(images.size());
    for (const TIconImage& image : images) {
        const char size = char(image.pixels < kPngPixels ? image.pixels : 0);
        out.append(size).append(size).append(char(image.colours)).append(char(0));
        Put16(out, 1);  // planes
        Put16(out, image.bits);
        Put32(out, quint32(image.data.size()));
        Put32(out, quint32(offset));
        offset += image.data.size();
    }
    for (const TIconImage& image : images)
        out.append(image.data);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_ico FILE\n");
        return 2;
    }
    std::vector<TIconImage> images;
    images.push_back(FullColourImage(ui::GenericApplicationIconImage(kSmallPixels)));
    images.push_back(IndexedImage(ui::GenericApplicationIconImage()));  // 32 x 32
    images.push_back(FullColourImage(ui::GenericApplicationIconImage(kMediumPixels)));
    images.push_back(PngImage(ui::GenericApplicationIconImage(kPngPixels)));
    const QByteArray ico = IcoFile(images);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "write_ico: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
