#include "CircleShape.h"

#include <algorithm>
#include <cmath>

namespace
{
const int fewestSegments_c = 3;
const int mostSegments_c = 4096;
const double twoPi_c = 6.28318530717958647692;
} // namespace

CircleShape::CircleShape(int id_p, int segments_p) : Shape(id_p), segments_m(0)
{
    SetSegments(segments_p);
}

void CircleShape::SetCircle(const PointQRV& centre_p, float radius_p)
{
    SetSpriteRectangle({{centre_p.xCor_m - radius_p, centre_p.yCor_m - radius_p, centre_p.zCor_m},
                        {centre_p.xCor_m + radius_p, centre_p.yCor_m + radius_p, centre_p.zCor_m}});
    SetCenterPoint(centre_p);
}

void CircleShape::SetSegments(int segments_p)
{
    segments_m = std::clamp(segments_p, fewestSegments_c, mostSegments_c);
    ShapeChanged();
}

int CircleShape::GetSegments()
{
    return segments_m;
}

// The fill as convex quads fanned out from the polygon's first corner (half as many as
// triangles from the centre would take), and the outline as a ring of quads around it.
void CircleShape::MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                            std::vector<ShapeQuad>& quads_p)
{
    const PointQRV& a_l = rectangle_p.topLeft_m;
    const PointQRV& b_l = rectangle_p.lowerRight_m;
    const float centreX_l = 0.5f * (a_l.xCor_m + b_l.xCor_m);
    const float centreY_l = 0.5f * (a_l.yCor_m + b_l.yCor_m);
    const float outerX_l = 0.5f * std::fabs(b_l.xCor_m - a_l.xCor_m);
    const float outerY_l = 0.5f * std::fabs(b_l.yCor_m - a_l.yCor_m);
    const float innerX_l = std::max(outerX_l - outline_p, 0.0f);
    const float innerY_l = std::max(outerY_l - outline_p, 0.0f);
    std::vector<float>& cos_l = cos_m;
    std::vector<float>& sin_l = sin_m;
    cos_l.resize(static_cast<std::size_t>(segments_m) + 1);
    sin_l.resize(cos_l.size());
    for (int corner_l = 0; corner_l <= segments_m; ++corner_l)
    {
        const double angle_l = twoPi_c * (corner_l % segments_m) / segments_m;
        cos_l[corner_l] = static_cast<float>(std::cos(angle_l));
        sin_l[corner_l] = static_cast<float>(std::sin(angle_l));
    }
    auto x_l = [&](int corner_p, float radius_p) { return centreX_l + radius_p * cos_l[corner_p]; };
    auto y_l = [&](int corner_p, float radius_p) { return centreY_l + radius_p * sin_l[corner_p]; };
    if (innerX_l > 0.0f && innerY_l > 0.0f)
    {
        for (int corner_l = 1; corner_l + 1 < segments_m; corner_l += 2)
        {
            // The last corner of an odd count is taken twice: a triangle.
            const int last_l = std::min(corner_l + 2, segments_m - 1);
            const float xs_l[4] = {x_l(0, innerX_l), x_l(corner_l, innerX_l),
                                   x_l(corner_l + 1, innerX_l), x_l(last_l, innerX_l)};
            const float ys_l[4] = {y_l(0, innerY_l), y_l(corner_l, innerY_l),
                                   y_l(corner_l + 1, innerY_l), y_l(last_l, innerY_l)};
            AddQuad(quads_p, xs_l, ys_l, false);
        }
    }
    for (int corner_l = 0; outline_p > 0.0f && corner_l < segments_m; ++corner_l)
    {
        const float xs_l[4] = {x_l(corner_l, outerX_l), x_l(corner_l + 1, outerX_l),
                               x_l(corner_l + 1, innerX_l), x_l(corner_l, innerX_l)};
        const float ys_l[4] = {y_l(corner_l, outerY_l), y_l(corner_l + 1, outerY_l),
                               y_l(corner_l + 1, innerY_l), y_l(corner_l, innerY_l)};
        AddQuad(quads_p, xs_l, ys_l, true);
    }
}
