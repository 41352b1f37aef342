#pragma once

// The windows' design (window_design.h) on the screen: positions and sizes
// in pixels at 120 dpi, scaled to the screen's density; the design font;
// the description's texts as Qt's.

#include "design/window_design.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

namespace ui {

// A text of the description.
inline QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Scales design pixels to the screen's logical density, as integers rounded
// to nearest: 760 at 96 dpi -> 608.
class TScreenScale {
public:
    explicit TScreenScale(double logicalDpi) : factor_(logicalDpi / duct::design::kDesignDpi) {}

    int operator()(int designPixels) const;
    QRect operator()(const QRect& design) const;
    QRect operator()(const duct::design::TPlace& design) const;
    // Unrounded: 18 at 144 dpi -> 21.6.
    double Exact(int designPixels) const { return designPixels * factor_; }

private:
    double factor_;
};

// The scale for the primary screen as it is now.
TScreenScale PrimaryScreenScale();

// 宋体, regular, 18 pixels at the design density, scaled and rounded to
// whole pixels. Where that rounds up, the glyphs are as much narrower (a
// stretch below 100 %), so that texts stay as wide as designed: 22 pixels
// for 21.6 at 144 dpi, stretched to 98 %.
QFont DesignFont(const TScreenScale& scale);

}  // namespace ui
