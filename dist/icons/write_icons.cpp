// Writes the program's icon into an icon theme folder, from the drawing the
// main window shows: hicolor/NxN/apps/NAME.png for each size given and
// hicolor/scalable/apps/NAME.svg.
// Usage: write_icons THEME-FOLDER NAME SIZE...

#include "ui/icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool WritePng(const QString& path, const QImage& image)
{
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: write_icons THEME-FOLDER NAME SIZE...\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (int i = 3; i < argc && ok; ++i) {
        const int pixels = QByteArray(argv[i]).toInt(&ok);
        ok = ok && pixels > 0
             && WritePng(theme + QStringLiteral("%1x%1/apps/%2.png").arg(pixels).arg(name), ui::DuctIconImage(pixels));
    }
    ok = ok && WriteFile(theme + QStringLiteral("scalable/apps/%1.svg").arg(name), ui::DuctIconSvg());
    if (!ok) {
        std::fprintf(stderr, "write_icons: could not write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
