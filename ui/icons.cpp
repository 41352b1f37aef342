#include "ui/icons.h"

#include "design/icon_design.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

namespace ui {

namespace {

constexpr int kIconSize = duct::design::kIconGrid;  // the grid the drawings are made on, in pixels

// Positions in the classic 16-colour palette.
enum TPaletteIndex { kBlack = 0, kNavy = 4, kWhite = 15 };

// The 16 colours of the classic palette, as an indexed image holds them.
QList<QRgb> StandardSixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;  // clang 14 deduces no aggregates

using duct::design::TIconArc;
using duct::design::TIconDisc;
using duct::design::TIconPolygon;
using duct::design::TIconShape;

QRgb Rgb(duct::design::TColour c) { return qRgb(c.red, c.green, c.blue); }
QPointF Point(duct::design::TIconPoint p) { return {p.x, p.y}; }

QPolygonF Polygon(const TIconPolygon& s)
{
    QPolygonF polygon;
    for (const duct::design::TIconPoint& p : s.points)
        polygon << Point(p);
    return polygon;
}

// The square the arc's circle is inscribed in.
QRectF ArcBox(const TIconArc& s)
{
    return {s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius};
}

QImage PaintedIcon(int pixels, bool antialiased)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.scale(double(pixels) / kIconSize, double(pixels) / kIconSize);
    for (const TIconShape& shape : duct::design::WindowIconShapes()) {
        std::visit(TOverloaded{
                       [&p](const TIconPolygon& s) {
                           p.setPen(QColor(Rgb(s.line)));
                           p.setBrush(QColor(Rgb(s.fill)));
                           p.drawPolygon(Polygon(s));
                       },
                       [&p](const TIconDisc& s) {
                           p.setPen(QColor(Rgb(s.line)));
                           p.setBrush(QColor(Rgb(s.fill)));
                           p.drawEllipse(Point(s.centre), s.radius, s.radius);
                       },
                       [&p](const TIconArc& s) {
                           p.setPen(QColor(Rgb(s.line)));
                           p.drawArc(ArcBox(s), s.startDegrees * 16, s.spanDegrees * 16);
                       },
                   },
                   shape);
    }
    p.end();
    return image;
}

// A coordinate for the SVG text: at most three decimals, no trailing zeros.
QString SvgNumber(double v)
{
    return QString::number(std::round(v * 1000.0) / 1000.0 + 0.0, 'g', 12);
}

QString SvgColour(duct::design::TColour c)
{
    return QColor(Rgb(c)).name();
}

QPointF PointOnCircle(QPointF centre, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));  // y grows downwards
}

// A drawing in the standard colours as an indexed image, the transparency
// kept as a 17th entry of the colour table.
QImage Indexed(const QImage& drawing)
{
    QList<QRgb> table = StandardSixteenColours();
    table << qRgba(0, 0, 0, 0);
    return drawing.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

QImage DuctWindowIconImage()
{
    return Indexed(PaintedIcon(kIconSize, false));  // no antialiasing: palette colours only
}

QIcon DuctWindowIcon()
{
    return QIcon(QPixmap::fromImage(DuctWindowIconImage()));
}

QImage DuctIconImage(int pixels)
{
    return PaintedIcon(pixels, true);
}

QByteArray DuctIconSvg()
{
    // The painter's pen: bevelled joins, square caps.
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                      "<g stroke-width=\"1\" stroke-linejoin=\"bevel\" stroke-linecap=\"square\">\n")
                      .arg(kIconSize);
    for (const TIconShape& shape : duct::design::WindowIconShapes()) {
        svg += std::visit(
            TOverloaded{
                [](const TIconPolygon& s) {
                    QStringList points;
                    for (const duct::design::TIconPoint& q : s.points)
                        points << SvgNumber(q.x) + u',' + SvgNumber(q.y);
                    return QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\"/>\n")
                        .arg(points.join(u' '), SvgColour(s.fill), SvgColour(s.line));
                },
                [](const TIconDisc& s) {
                    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\"/>\n")
                        .arg(SvgNumber(s.centre.x), SvgNumber(s.centre.y), SvgNumber(s.radius),
                             SvgColour(s.fill), SvgColour(s.line));
                },
                [](const TIconArc& s) {
                    const double r = s.radius;
                    const QPointF from = PointOnCircle(Point(s.centre), r, s.startDegrees);
                    const QPointF to = PointOnCircle(Point(s.centre), r, s.startDegrees + s.spanDegrees);
                    // Counter-clockwise on the screen is SVG's negative sweep.
                    return QStringLiteral("<path d=\"M %1 %2 A %3 %3 0 %4 %5 %6 %7\" fill=\"none\" stroke=\"%8\"/>\n")
                        .arg(SvgNumber(from.x()), SvgNumber(from.y()), SvgNumber(r))
                        .arg(std::abs(s.spanDegrees) > 180 ? 1 : 0)
                        .arg(s.spanDegrees > 0 ? 0 : 1)
                        .arg(SvgNumber(to.x()), SvgNumber(to.y()), SvgColour(s.line));
                },
            },
            shape);
    }
    svg += QStringLiteral("</g>\n</svg>\n");
    return svg.toUtf8();
}

QImage GenericApplicationIconImage(int pixels)
{
    // A plain application window: drawn, because looking one up in the
    // icon theme costs more start-up time than the rest of the window. Its
    // edges are on whole pixels at every size: a black frame round a white
    // window with a navy title bar, on the 32 x 32 grid.
    const auto edge = [pixels](int units) { return (units * pixels + kIconSize / 2) / kIconSize; };
    const int line = std::max(1, edge(1));
    const QRect frame(QPoint(edge(2), edge(4)), QPoint(edge(30) - 1, edge(28) - 1));
    const QRect window = frame.adjusted(line, line, -line, -line);
    const QRect titleBar(window.topLeft(), QPoint(window.right(), edge(10) - 1));

    const QList<QRgb> colours = StandardSixteenColours();
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(frame, QColor(colours[kBlack]));
    p.fillRect(window, QColor(colours[kWhite]));
    p.fillRect(titleBar, QColor(colours[kNavy]));
    p.end();
    return image;
}

QImage GenericApplicationIconImage()
{
    return Indexed(GenericApplicationIconImage(kIconSize));
}

QIcon GenericApplicationIcon()
{
    return QIcon(QPixmap::fromImage(GenericApplicationIconImage()));
}

}  // namespace ui
