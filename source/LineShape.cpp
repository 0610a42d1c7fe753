#include "LineShape.h"

#include <algorithm>
#include <cmath>

LineShape::LineShape(int id_p)
    : Shape(id_p), fromX_m(0.0f), fromY_m(0.0f), toX_m(0.0f), toY_m(0.0f), thickness_m(0.0f)
{
}

void LineShape::SetLine(const PointQRV& from_p, const PointQRV& to_p, float thickness_p)
{
    const float dx_l = to_p.xCor_m - from_p.xCor_m;
    const float dy_l = to_p.yCor_m - from_p.yCor_m;
    const float length_l = std::sqrt(dx_l * dx_l + dy_l * dy_l);
    const bool drawn_l = length_l > 0.0f && std::isfinite(length_l) && std::isfinite(thickness_p) &&
                         thickness_p > 0.0f;
    thickness_m = drawn_l ? thickness_p : 0.0f;
    // Half the thickness across the line on each side.
    const float acrossX_l = drawn_l ? -dy_l / length_l * 0.5f * thickness_m : 0.0f;
    const float acrossY_l = drawn_l ? dx_l / length_l * 0.5f * thickness_m : 0.0f;
    const float left_l = std::min(from_p.xCor_m, to_p.xCor_m) - std::fabs(acrossX_l);
    const float top_l = std::min(from_p.yCor_m, to_p.yCor_m) - std::fabs(acrossY_l);
    const float right_l = std::max(from_p.xCor_m, to_p.xCor_m) + std::fabs(acrossX_l);
    const float bottom_l = std::max(from_p.yCor_m, to_p.yCor_m) + std::fabs(acrossY_l);
    fromX_m = from_p.xCor_m - left_l;
    fromY_m = from_p.yCor_m - top_l;
    toX_m = to_p.xCor_m - left_l;
    toY_m = to_p.yCor_m - top_l;
    SetSpriteRectangle({{left_l, top_l, from_p.zCor_m}, {right_l, bottom_l, from_p.zCor_m}});
    SetCenterPoint({0.5f * (from_p.xCor_m + to_p.xCor_m), 0.5f * (from_p.yCor_m + to_p.yCor_m),
                    from_p.zCor_m});
    ShapeChanged();
}

// The box along the line, from one side of it to the other: for a line along an axis every
// product below is by 0 or 1, so whole and half pixels stay exact.
void LineShape::MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                          std::vector<ShapeQuad>& quads_p)
{
    if (thickness_m <= 0.0f)
    {
        return;
    }
    const float left_l = std::min(rectangle_p.topLeft_m.xCor_m, rectangle_p.lowerRight_m.xCor_m);
    const float top_l = std::min(rectangle_p.topLeft_m.yCor_m, rectangle_p.lowerRight_m.yCor_m);
    const float dx_l = toX_m - fromX_m;
    const float dy_l = toY_m - fromY_m;
    const float length_l = std::sqrt(dx_l * dx_l + dy_l * dy_l);
    const float along_l[2] = {dx_l / length_l, dy_l / length_l};
    const float across_l[2] = {-along_l[1], along_l[0]};
    const float half_l = 0.5f * thickness_m;
    const float origin_l[2] = {left_l + fromX_m - half_l * across_l[0],
                               top_l + fromY_m - half_l * across_l[1]};
    AddBox(quads_p, origin_l, along_l, across_l, length_l, thickness_m,
           std::min(outline_p, half_l));
}
