#pragma once

// The windows' design: positions and sizes in pixels at 120 dpi, scaled to
// the screen's density; the design font; placing, caption fitting and the
// tab order of the controls.

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace ui {

inline constexpr double kDesignDpi = 120.0;        // the density the layouts are drawn at
inline constexpr int kDesignFontPixels = 18;       // character height at 120 dpi
inline const char* const kDesignFontFamily = "宋体";
inline const char* const kTabIndexProperty = "tabIndex";

// Scales design pixels to the screen's logical density, as integers rounded
// to nearest: 760 at 96 dpi -> 608.
class TDesignScale {
public:
    explicit TDesignScale(double logicalDpi) : factor_(logicalDpi / kDesignDpi) {}

    int operator()(int designPixels) const;
    QRect operator()(const QRect& design) const;
    // Unrounded: 18 at 144 dpi -> 21.6.
    double Exact(int designPixels) const { return designPixels * factor_; }

private:
    double factor_;
};

// The scale for the primary screen as it is now.
TDesignScale ScreenDesignScale();

// 宋体, regular, 18 pixels at the design density, scaled and rounded to
// whole pixels. Where that rounds up, the glyphs are as much narrower (a
// stretch below 100 %), so that texts stay as wide as designed: 22 pixels
// for 21.6 at 144 dpi, stretched to 98 %.
QFont DesignFont(const TDesignScale& scale);

// Names a control, sets its place in design pixels and, when given, its tab
// index within its parent (kTabIndexProperty).
template <class W>
W* Place(W* control, const char* name, const TDesignScale& scale, const QRect& design, int tabIndex = -1)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(scale(design));
    if (tabIndex >= 0)
        control->setProperty(kTabIndexProperty, tabIndex);
    return control;
}

// Widens each label, check box and radio button below `window` whose
// caption would otherwise be clipped in the font this machine has.
void FitCaptions(QWidget* window);

// Chains the tab order of every focusable control below `window` by the
// kTabIndexProperty each carries, counted within its parent, depth first.
void ApplyTabOrder(QWidget* window);

}  // namespace ui
