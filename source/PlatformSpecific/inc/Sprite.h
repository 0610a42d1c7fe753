// A sprite: what the renderer draws. It lies on the screen where its rectangle says (pixels,
// y growing downward; the z of the top-left corner is the depth, visible from -1 far to 0
// near), turned by its angle in degrees (clockwise) about its centre point, and shows its
// texture when the texture is loaded. Only visible sprites are drawn. A game derives from it
// to give the hooks a body: Draw runs after the quad with the sprite's rotation in effect and
// must not initialise, destroy or update sprites.
#ifndef ORRIVANE_SPRITE_H
#define ORRIVANE_SPRITE_H

#include "MathQRV.h"
#include "Thing.h"

class TextureQRV;

class Sprite : public Thing
{
public:
    explicit Sprite(int id_p);
    ~Sprite();

    bool IsVisible();
    float GetAngle();
    // References: moving a sprite through them changes what the next redraw shows.
    RectangleQRV& GetSpriteRectangle();
    PointQRV& GetCenterPoint();
    TextureQRV* GetTexture();
    // Whether the Draw hook issues OpenGL calls; see BatchRender2D.h. False by default.
    bool DrawHookDraws();

    void SetVisible(bool visible_p);
    void SetAngle(float angle_p);
    void SetSpriteRectangle(const RectangleQRV& spriteRectangle_p);
    void SetCenterPoint(const PointQRV& centerPoint_p);
    // The sprite does not own its texture; the game keeps it alive while the sprite shows it.
    void SetTexture(TextureQRV* texture_p);
    void SetDrawHookDraws(bool drawHookDraws_p);

private:
    bool visible_m;
    PointQRV centerPoint_m;
    RectangleQRV spriteRectangle_m;
    TextureQRV* texture_m;
    bool drawHookDraws_m;
    float angle_m;
};

#endif
