#include "Shape.h"

#include <algorithm>
#include <cmath>

Shape::Shape(int id_p)
    : Sprite(id_p), outlineThickness_m(0.0f), outlineColor_m{0.0f, 0.0f, 0.0f, 1.0f},
      quadsMade_m(false), madeFor_m(), quads_m()
{
}

Shape::~Shape() = default;

Shape* Shape::AsShape()
{
    return this;
}

void Shape::SetOutline(float thickness_p, float red_p, float green_p, float blue_p, float alpha_p)
{
    outlineThickness_m = std::isfinite(thickness_p) && thickness_p > 0.0f ? thickness_p : 0.0f;
    outlineColor_m[0] = red_p;
    outlineColor_m[1] = green_p;
    outlineColor_m[2] = blue_p;
    outlineColor_m[3] = alpha_p;
    ShapeChanged();
}

float Shape::GetOutlineThickness()
{
    return outlineThickness_m;
}

const float* Shape::GetOutlineColor()
{
    return outlineColor_m;
}

// The rectangle is the game's to change through its reference at any time, so it is compared
// with the one the quads were made for rather than watched.
const std::vector<ShapeQuad>& Shape::GetQuads()
{
    const RectangleQRV& rectangle_l = GetSpriteRectangle();
    bool same_l = quadsMade_m && rectangle_l.topLeft_m.xCor_m == madeFor_m.topLeft_m.xCor_m &&
                  rectangle_l.topLeft_m.yCor_m == madeFor_m.topLeft_m.yCor_m &&
                  rectangle_l.lowerRight_m.xCor_m == madeFor_m.lowerRight_m.xCor_m &&
                  rectangle_l.lowerRight_m.yCor_m == madeFor_m.lowerRight_m.yCor_m;
    if (!same_l)
    {
        float width_l = std::fabs(rectangle_l.lowerRight_m.xCor_m - rectangle_l.topLeft_m.xCor_m);
        float height_l = std::fabs(rectangle_l.lowerRight_m.yCor_m - rectangle_l.topLeft_m.yCor_m);
        float outline_l = std::min(outlineThickness_m, 0.5f * std::min(width_l, height_l));
        quads_m.clear();
        MakeQuads(rectangle_l, outline_l, quads_m);
        madeFor_m = rectangle_l;
        quadsMade_m = true;
    }
    return quads_m;
}

void Shape::ShapeChanged()
{
    quadsMade_m = false;
}

// On the screen y grows downward, so a quad counter-clockwise to the eye has a negative
// signed area in these coordinates.
void Shape::AddQuad(std::vector<ShapeQuad>& quads_p, const float (&xCor_p)[4],
                    const float (&yCor_p)[4], bool outline_p)
{
    float area_l = 0.0f;
    for (int corner_l = 0; corner_l < 4; ++corner_l)
    {
        int next_l = (corner_l + 1) % 4;
        area_l += xCor_p[corner_l] * yCor_p[next_l] - xCor_p[next_l] * yCor_p[corner_l];
    }
    ShapeQuad quad_l{};
    for (int corner_l = 0; corner_l < 4; ++corner_l)
    {
        // Reversed, the first corner kept first; a triangle's repeated corner stays beside its
        // twin.
        int from_l = area_l > 0.0f ? (4 - corner_l) % 4 : corner_l;
        quad_l.xCor_m[corner_l] = xCor_p[from_l];
        quad_l.yCor_m[corner_l] = yCor_p[from_l];
    }
    quad_l.outline_m = outline_p;
    quads_p.push_back(quad_l);
}

// The outline as four strips that do not overlap one another or the fill, so a colour that is
// not opaque is blended once everywhere.
void Shape::AddBox(std::vector<ShapeQuad>& quads_p, const float (&origin_p)[2],
                   const float (&along_p)[2], const float (&across_p)[2], float length_p,
                   float width_p, float outline_p)
{
    // The part from (s0, t0) to (s1, t1) in the box's own coordinates; nothing when empty.
    auto part_l = [&](float s0_p, float t0_p, float s1_p, float t1_p, bool outline_p) {
        if (!(s1_p > s0_p) || !(t1_p > t0_p))
        {
            return;
        }
        const float s_l[4] = {s0_p, s1_p, s1_p, s0_p};
        const float t_l[4] = {t1_p, t1_p, t0_p, t0_p};
        float x_l[4];
        float y_l[4];
        for (int corner_l = 0; corner_l < 4; ++corner_l)
        {
            x_l[corner_l] = origin_p[0] + s_l[corner_l] * along_p[0] + t_l[corner_l] * across_p[0];
            y_l[corner_l] = origin_p[1] + s_l[corner_l] * along_p[1] + t_l[corner_l] * across_p[1];
        }
        AddQuad(quads_p, x_l, y_l, outline_p);
    };
    const float t_l = outline_p;
    part_l(t_l, t_l, length_p - t_l, width_p - t_l, false);
    if (t_l <= 0.0f)
    {
        return;
    }
    part_l(0.0f, 0.0f, length_p, t_l, true);
    part_l(0.0f, width_p - t_l, length_p, width_p, true);
    part_l(0.0f, t_l, t_l, width_p - t_l, true);
    part_l(length_p - t_l, t_l, length_p, width_p - t_l, true);
}
