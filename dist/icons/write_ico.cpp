// Writes the Windows executable's icon, the application icon drawing, as a
// 32 x 32 icon file in 16 colours (4 bits a pixel, with a transparency mask).
// Usage: write_ico FILE

#include "icons.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kColours = 16;
constexpr int kBitsPerPixel = 4;
constexpr int kBitmapHeaderBytes = 40;
constexpr int kDirectoryBytes = 6 + 16;  // the header and one entry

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

QByteArray IcoFile(const QImage& image)
{
    const int w = image.width(), h = image.height();
    const int colourRow = RowBytes(w, kBitsPerPixel), maskRow = RowBytes(w, 1);
    const int bitmapBytes = kBitmapHeaderBytes + kColours * 4 + (colourRow + maskRow) * h;

    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, 1);  // one image
    out.append(char(w)).append(char(h)).append(char(kColours)).append(char(0));
    Put16(out, 1);  // planes
    Put16(out, kBitsPerPixel);
    Put32(out, bitmapBytes);
    Put32(out, kDirectoryBytes);

    Put32(out, kBitmapHeaderBytes);
    Put32(out, w);
    Put32(out, 2 * h);  // the colours and the mask
    Put16(out, 1);
    Put16(out, kBitsPerPixel);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);  // uncompressed; sizes and counts implied
    for (int i = 0; i < kColours; ++i) {
        const QRgb c = image.color(i);
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(0));
    }
    // Bottom row first. Index kColours is the transparency: colour 0, mask 1.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < w; ++x) {
            const int index = image.pixelIndex(x, y);
            row[x / 2] = char(row[x / 2] | ((index < kColours ? index : 0) << (x % 2 ? 0 : 4)));
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x) {
            if (image.pixelIndex(x, y) >= kColours)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_ico FILE\n");
        return 2;
    }
    const QByteArray ico = IcoFile(ui::GenericApplicationIconImage());
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "write_ico: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
