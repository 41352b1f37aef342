#include "icons.h"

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

constexpr int kIconSize = 32;  // the grid the drawing is made on, in pixels
constexpr int kGearTeeth = 12;

// Positions in the classic 16-colour palette.
enum TPaletteIndex { kBlack = 0, kNavy = 4, kSilver = 7, kGrey = 8, kWhite = 15 };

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

// The shapes of the drawing, in grid units, each outlined one unit wide.
struct TIconPolygon {
    QPolygonF points;
    QRgb line;
    QRgb fill;
};
struct TIconDisc {
    QPointF centre;
    double radius;
    QRgb line;
    QRgb fill;
};
// An unfilled arc of the circle inscribed in `box`; degrees counter-clockwise
// from three o'clock.
struct TIconArc {
    QRectF box;
    int startDegrees;
    int spanDegrees;
    QRgb line;
};
using TIconShape = std::variant<TIconPolygon, TIconDisc, TIconArc>;

template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;  // clang 14 deduces no aggregates

std::vector<TIconShape> DuctIconShapes()
{
    const QList<QRgb> colours = StandardSixteenColours();
    const QRgb black = colours[kBlack], lightGrey = colours[kSilver], darkGrey = colours[kGrey],
               white = colours[kWhite];
    const QPointF centre(15.5, 15.5);
    return {
        TIconPolygon{GearOutline(centre, 15.0, 12.0), black, darkGrey},
        TIconDisc{centre, 10.0, black, lightGrey},
        TIconArc{QRectF(8, 8, 15, 15), 45, 180, white},  // highlight on the upper left
        TIconDisc{centre, 3.0, black, darkGrey},
    };
}

QImage PaintedIcon(int pixels, bool antialiased)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.scale(double(pixels) / kIconSize, double(pixels) / kIconSize);
    for (const TIconShape& shape : DuctIconShapes()) {
        std::visit(TOverloaded{
                       [&p](const TIconPolygon& s) {
                           p.setPen(QColor(s.line));
                           p.setBrush(QColor(s.fill));
                           p.drawPolygon(s.points);
                       },
                       [&p](const TIconDisc& s) {
                           p.setPen(QColor(s.line));
                           p.setBrush(QColor(s.fill));
                           p.drawEllipse(s.centre, s.radius, s.radius);
                       },
                       [&p](const TIconArc& s) {
                           p.setPen(QColor(s.line));
                           p.drawArc(s.box, s.startDegrees * 16, s.spanDegrees * 16);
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

QString SvgColour(QRgb c)
{
    return QColor(c).name();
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
    for (const TIconShape& shape : DuctIconShapes()) {
        svg += std::visit(
            TOverloaded{
                [](const TIconPolygon& s) {
                    QStringList points;
                    for (const QPointF& q : s.points)
                        points << SvgNumber(q.x()) + u',' + SvgNumber(q.y());
                    return QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\"/>\n")
                        .arg(points.join(u' '), SvgColour(s.fill), SvgColour(s.line));
                },
                [](const TIconDisc& s) {
                    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\"/>\n")
                        .arg(SvgNumber(s.centre.x()), SvgNumber(s.centre.y()), SvgNumber(s.radius),
                             SvgColour(s.fill), SvgColour(s.line));
                },
                [](const TIconArc& s) {
                    const double r = s.box.width() / 2.0;
                    const QPointF from = PointOnCircle(s.box.center(), r, s.startDegrees);
                    const QPointF to = PointOnCircle(s.box.center(), r, s.startDegrees + s.spanDegrees);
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
