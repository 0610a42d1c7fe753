// A shape: a sprite drawn as filled geometry in place of a texture (a rectangle, a circle, a
// line). It is registered, moved, turned, hidden and ordered by depth exactly as any sprite,
// and both views draw it among the textured sprites. Its fill is the sprite's colour (opaque
// white unless SetColor says otherwise); an outline, when it has one, lies inside the shape's
// edge, so the shape covers its rectangle and no more whatever the outline.
#ifndef ORRIVANE_SHAPE_H
#define ORRIVANE_SHAPE_H

#include "Sprite.h"

#include <vector>

// Four corners in the sprite's own coordinates (before its turn), counter-clockwise on the
// screen as the views' front faces are, filled with the fill or the outline colour. A triangle
// is a quad with one corner given twice, side by side.
struct ShapeQuad
{
    float xCor_m[4];
    float yCor_m[4];
    bool outline_m;
};

class Shape : public Sprite
{
public:
    explicit Shape(int id_p);
    ~Shape() override;

    Shape* AsShape() override;

    // Thickness in pixels, inward from the edge; 0, the default, draws no outline. A
    // thickness that is not finite counts as 0.
    void SetOutline(float thickness_p, float red_p, float green_p, float blue_p, float alpha_p);
    float GetOutlineThickness();
    const float* GetOutlineColor();

    // What the views draw, made again only when the rectangle or the shape changed since.
    const std::vector<ShapeQuad>& GetQuads();

protected:
    // The quads of the shape filling rectangle_p with an outline outline_p thick (at most half
    // the rectangle's smaller side).
    virtual void MakeQuads(const RectangleQRV& rectangle_p, float outline_p,
                           std::vector<ShapeQuad>& quads_p) = 0;
    // A change that the rectangle does not show (a segment count, a line's ends).
    void ShapeChanged();
    // Adds the quad, its corners turned round if they were given clockwise.
    static void AddQuad(std::vector<ShapeQuad>& quads_p, const float (&xCor_p)[4],
                        const float (&yCor_p)[4], bool outline_p);
    // Adds the box of the points origin_p + s·along_p + t·across_p, s from 0 to length_p and t
    // from 0 to width_p (along_p and across_p at right angles, each one long), as a fill inside
    // an outline outline_p thick.
    static void AddBox(std::vector<ShapeQuad>& quads_p, const float (&origin_p)[2],
                       const float (&along_p)[2], const float (&across_p)[2], float length_p,
                       float width_p, float outline_p);

private:
    float outlineThickness_m;
    float outlineColor_m[4];
    bool quadsMade_m;
    RectangleQRV madeFor_m;
    std::vector<ShapeQuad> quads_m;
};

#endif
