/*
 * Turns design pixels into screen pixels and builds the window helpers on that scale: the design
 * font, caption widening and the tab chain. A TDesignScale made by ScreenDesignScale is passed to
 * DesignFont and used to place controls; FitCaptions and ApplyTabOrder then run over a window
 * whose controls are already placed and named.
 */
#include "ui/design.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

int TDesignScale::operator()(int designPixels) const
{
    return static_cast<int>(std::lround(Exact(designPixels)));
}

QRect TDesignScale::operator()(const QRect& d) const
{
    // Each of x, y, width and height is rounded on its own, so the right edge can differ by a
    // pixel from rounding x plus width.
    return {(*this)(d.x()), (*this)(d.y()), (*this)(d.width()), (*this)(d.height())};
}

QRect TDesignScale::operator()(const duct::design::TPlace& d) const
{
    return (*this)(QRect(d.left, d.top, d.width, d.height));
}

TDesignScale ScreenDesignScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the design density is used, a factor of 1.
    return TDesignScale(screen ? screen->logicalDotsPerInch() : duct::design::kDesignDpi);
}

QFont DesignFont(const TDesignScale& scale)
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

void FitCaptions(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        // Captions are only ever widened, never narrowed, and keep their height.
        if (caption && w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
    }
}

void ApplyTabOrder(QWidget* window, const duct::design::TWindowDesign& design)
{
    QWidget* previous = nullptr;
    for (const duct::design::TControl* stop : duct::design::TabOrder(design)) {
        QWidget* control = window->findChild<QWidget*>(Text(stop->name));
        // The first control found starts the chain, and each later one is placed after the one
        // before it.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace ui
