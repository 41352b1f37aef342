/*
 * Builds the window icon's shapes back to front: the gear polygon, then the silver disc over it, a
 * white arc, and the grey hub on top.
 */
#include "design/icon_design.h"

#include <cmath>
#include <numbers>

namespace duct::design {

namespace {

constexpr int kGearTeeth = 12;
constexpr TColour kBlack{0, 0, 0};
constexpr TColour kSilver{192, 192, 192};
constexpr TColour kGrey{128, 128, 128};
constexpr TColour kWhite{255, 255, 255};

std::vector<TIconPoint> GearOutline(TIconPoint centre, double outer, double inner)
{
    std::vector<TIconPoint> gear;
    // Each tooth takes four points, two at the outer radius and two at the inner. Twelve teeth
    // therefore give 48 points, 7.5 degrees apart. Point 0 lies at angle 0, at (30.5, 15.5).
    const double step = 2.0 * std::numbers::pi / (kGearTeeth * 4);
    for (int i = 0; i < kGearTeeth * 4; ++i) {
        const double r = (i % 4 < 2) ? outer : inner;  // two points on a tooth, two in a gap
        gear.push_back({centre.x + r * std::cos(i * step), centre.y + r * std::sin(i * step)});
    }
    return gear;
}

}  // namespace

std::vector<TIconShape> WindowIconShapes()
{
    const TIconPoint centre{15.5, 15.5};
    return {
        TIconPolygon{GearOutline(centre, 15.0, 12.0), kBlack, kGrey},
        TIconDisc{centre, 10.0, kBlack, kSilver},
        TIconArc{centre, 7.5, 45, 180, kWhite},  // highlight on the upper left
        TIconDisc{centre, 3.0, kBlack, kGrey},
    };
}

}  // namespace duct::design
