// A rectangle filling the sprite's rectangle: a paddle, a bar, a panel.
#ifndef ORRIVANE_RECTANGLESHAPE_H
#define ORRIVANE_RECTANGLESHAPE_H

#include "Shape.h"

class RectangleShape final : public Shape
{
public:
    explicit RectangleShape(int id_p);

    // The sprite's rectangle, and its centre point in the middle of it, so that SetAngle turns
    // the rectangle about its middle. The depth is the top-left corner's z, as for any sprite.
    void SetRectangle(const RectangleQRV& rectangle_p);

private:
    void MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                   std::vector<ShapeQuad>& quads_p) override;
};

#endif
