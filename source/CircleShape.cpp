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

// A fan of triangles inside the outline, and the outline as a ring of quads around it.
void CircleShape::MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                            std::vector<ShapeQuad>& quads_p)
{
    const PointQRV& a_l = rectangle_p.topLeft_m;
    const PointQRV& b_l = rectangle_p.lowerRight_m;
    const float centreX_l = 0.5f * (a_l.xCor_m + b_l.xCor_m);
    const float centreY_l = 0.5f * (a_l.yCor_m + b_l.yCor_m);
    const float outerX_l = 0.5f * std::fabs(b_l.xCor_m - a_l.xCor_m);
    const float outerY_l = 0.5f * std::fabs(b_l.yCor_m - a_l.yCor_m);
    const float innerX_l = outerX_l - outline_p;
    const float innerY_l = outerY_l - outline_p;
    const bool filled_l = innerX_l > 0.0f && innerY_l > 0.0f;
    quads_p.reserve(static_cast<std::size_t>(segments_m) * (outline_p > 0.0f ? 2 : 1));
    for (int segment_l = 0; segment_l < segments_m; ++segment_l)
    {
        const double from_l = twoPi_c * segment_l / segments_m;
        const double to_l = twoPi_c * (segment_l + 1) / segments_m;
        const float cos0_l = static_cast<float>(std::cos(from_l));
        const float sin0_l = static_cast<float>(std::sin(from_l));
        const float cos1_l = static_cast<float>(std::cos(to_l));
        const float sin1_l = static_cast<float>(std::sin(to_l));
        if (filled_l)
        {
            const float x_l[4] = {centreX_l, centreX_l + innerX_l * cos0_l,
                                  centreX_l + innerX_l * cos1_l, centreX_l};
            const float y_l[4] = {centreY_l, centreY_l + innerY_l * sin0_l,
                                  centreY_l + innerY_l * sin1_l, centreY_l};
            AddQuad(quads_p, x_l, y_l, false);
        }
        if (outline_p > 0.0f)
        {
            const float inX_l = std::max(innerX_l, 0.0f);
            const float inY_l = std::max(innerY_l, 0.0f);
            const float x_l[4] = {centreX_l + outerX_l * cos0_l, centreX_l + outerX_l * cos1_l,
                                  centreX_l + inX_l * cos1_l, centreX_l + inX_l * cos0_l};
            const float y_l[4] = {centreY_l + outerY_l * sin0_l, centreY_l + outerY_l * sin1_l,
                                  centreY_l + inY_l * sin1_l, centreY_l + inY_l * sin0_l};
            AddQuad(quads_p, x_l, y_l, true);
        }
    }
}
