#include "icons.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr int kIconSize = 32;
constexpr int kGearTeeth = 12;

// The 16 colours of the classic palette, as an indexed image holds them.
QList<QRgb> StandardSixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QPolygonF GearOutline(QPointF centre, double outer, double inner)
{
    QPolygonF gear;
    const double step = 2.0 * std::numbers::pi / (kGearTeeth * 4);
    for (int i = 0; i < kGearTeeth * 4; ++i) {
        const double r = (i % 4 < 2) ? outer : inner;  // two points on a tooth, two in a gap
        gear << centre + QPointF(r * std::cos(i * step), r * std::sin(i * step));
    }
    return gear;
}

}  // namespace

QImage DuctWindowIconImage()
{
    const QList<QRgb> colours = StandardSixteenColours();
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);  // no antialiasing: only palette colours are painted
        const QPointF centre(15.5, 15.5);
        p.setPen(QColor(colours[0]));
        p.setBrush(QColor(colours[8]));
        p.drawPolygon(GearOutline(centre, 15.0, 12.0));
        p.setBrush(QColor(colours[7]));
        p.drawEllipse(centre, 10.0, 10.0);
        p.setPen(QColor(colours[15]));
        p.drawArc(QRectF(8, 8, 15, 15), 45 * 16, 180 * 16);  // highlight on the upper left
        p.setPen(QColor(colours[0]));
        p.setBrush(QColor(colours[8]));
        p.drawEllipse(centre, 3.0, 3.0);
    }
    // Keep the transparency as a 17th entry of the colour table.
    QList<QRgb> table = colours;
    table << qRgba(0, 0, 0, 0);
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

QIcon DuctWindowIcon()
{
    return QIcon(QPixmap::fromImage(DuctWindowIconImage()));
}

QIcon GenericApplicationIcon()
{
    // A plain application window: drawn, because looking one up in the
    // icon theme costs more start-up time than the rest of the window.
    const QList<QRgb> colours = StandardSixteenColours();
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(QColor(colours[0]));
        p.setBrush(QColor(colours[15]));
        p.drawRect(2, 4, 27, 23);
        p.fillRect(3, 5, 26, 5, QColor(colours[4]));
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace ui
