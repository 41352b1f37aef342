#pragma once

// The main window's icon, a grey disc with a gear-like rim, as one drawing
// on a 32 x 32 grid in colours of the classic 16: the shapes in the order
// they are drawn, each outlined one grid unit wide. The desktop paints it
// (icons.h), the page draws it as SVG.

#include "design/window_design.h"

#include <variant>
#include <vector>

namespace duct::design {

inline constexpr int kIconGrid = 32;  // grid units across and down

struct TIconPoint {
    double x, y;
};
struct TIconPolygon {
    std::vector<TIconPoint> points;
    TColour line, fill;
};
struct TIconDisc {
    TIconPoint centre;
    double radius;
    TColour line, fill;
};
// An unfilled arc of a circle; degrees counter-clockwise from three o'clock.
struct TIconArc {
    TIconPoint centre;
    double radius;
    int startDegrees, spanDegrees;
    TColour line;
};
using TIconShape = std::variant<TIconPolygon, TIconDisc, TIconArc>;

// A gear of 12 teeth round (15.5, 15.5), 15 out and 12 in; a light grey
// disc of radius 10 with a white highlight on its upper left; a hub of 3.
std::vector<TIconShape> WindowIconShapes();

}  // namespace duct::design
