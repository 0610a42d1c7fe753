#include "RectangleShape.h"

#include <algorithm>

RectangleShape::RectangleShape(int id_p) : Shape(id_p) {}

void RectangleShape::SetRectangle(const RectangleQRV& rectangle_p)
{
    SetSpriteRectangle(rectangle_p);
    SetCenterPoint({0.5f * (rectangle_p.topLeft_m.xCor_m + rectangle_p.lowerRight_m.xCor_m),
                    0.5f * (rectangle_p.topLeft_m.yCor_m + rectangle_p.lowerRight_m.yCor_m),
                    rectangle_p.topLeft_m.zCor_m});
}

void RectangleShape::MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                               std::vector<ShapeQuad>& quads_p)
{
    const PointQRV& a_l = rectangle_p.topLeft_m;
    const PointQRV& b_l = rectangle_p.lowerRight_m;
    const float origin_l[2] = {std::min(a_l.xCor_m, b_l.xCor_m), std::min(a_l.yCor_m, b_l.yCor_m)};
    const float along_l[2] = {1.0f, 0.0f};
    const float across_l[2] = {0.0f, 1.0f};
    AddBox(quads_p, origin_l, along_l, across_l, std::max(a_l.xCor_m, b_l.xCor_m) - origin_l[0],
           std::max(a_l.yCor_m, b_l.yCor_m) - origin_l[1], outline_p);
}
