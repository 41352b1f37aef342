#include "ui/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

int TScreenScale::operator()(int designPixels) const
{
    return static_cast<int>(std::lround(Exact(designPixels)));
}

QRect TScreenScale::operator()(const QRect& d) const
{
    return {(*this)(d.x()), (*this)(d.y()), (*this)(d.width()), (*this)(d.height())};
}

QRect TScreenScale::operator()(const duct::design::TPlace& d) const
{
    return (*this)(QRect(d.left, d.top, d.width, d.height));
}

TScreenScale PrimaryScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TScreenScale(screen ? screen->logicalDotsPerInch() : duct::design::kDesignDpi);
}

QFont DesignFont(const TScreenScale& scale)
{
    using duct::design::kDesignFontPixels;
    QFont font(Text(duct::design::kDesignFontFamily));
    font.setPixelSize(scale(kDesignFontPixels));
    font.setWeight(QFont::Normal);
    // The captions are as wide as their boxes at the design density, so a
    // character height rounded up would widen them past their boxes.
    const double exact = scale.Exact(kDesignFontPixels);
    if (font.pixelSize() > exact)
        font.setStretch(static_cast<int>(std::floor(100 * exact / font.pixelSize())));
    return font;
}

}  // namespace ui
