// A straight line of a thickness between two points: its ends are square, at the two points.
// The sprite's rectangle is the box around it and the centre point its middle, so SetPosition,
// MoveBy and SetAngle move and turn the whole line.
#ifndef ORRIVANE_LINESHAPE_H
#define ORRIVANE_LINESHAPE_H

#include "Shape.h"

class LineShape final : public Shape
{
public:
    explicit LineShape(int id_p);

    // A line from_p to to_p, thickness_p pixels across, at from_p's depth; a line of no length
    // or of a thickness that is not above 0 draws nothing. A horizontal or vertical line of
    // whole-pixel ends and an odd whole thickness covers whole pixels: a 1-pixel line from
    // (10, 20) to (100, 20) is the 90 pixels of row 19 or 20 from column 10 to 99.
    void SetLine(const PointQRV& from_p, const PointQRV& to_p, float thickness_p);

private:
    void MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                   std::vector<ShapeQuad>& quads_p) override;

    // The line's ends from the rectangle's top-left corner, so the line follows the rectangle.
    float fromX_m;
    float fromY_m;
    float toX_m;
    float toY_m;
    float thickness_m;
};

#endif
