// A circle (an ellipse, if the rectangle is not square) inscribed in the sprite's rectangle,
// drawn as a polygon of a given number of segments: more segments, a rounder edge.
#ifndef ORRIVANE_CIRCLESHAPE_H
#define ORRIVANE_CIRCLESHAPE_H

#include "Shape.h"

class CircleShape final : public Shape
{
public:
    // Segments below 3 count as 3, above 4,096 as 4,096.
    explicit CircleShape(int id_p, int segments_p = 32);

    // The rectangle around the circle and the centre point at its centre; the depth is the
    // centre's z.
    void SetCircle(const PointQRV& centre_p, float radius_p);
    void SetSegments(int segments_p);
    int GetSegments();

private:
    void MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                   std::vector<ShapeQuad>& quads_p) override;

    int segments_m;
    // The corners' directions, kept for the next change.
    std::vector<float> cos_m;
    std::vector<float> sin_m;
};

#endif
