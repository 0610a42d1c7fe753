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

class Shape;
class TextureQRV;

class Sprite : public Thing
{
public:
    explicit Sprite(int id_p);
    ~Sprite() override;

    bool IsVisible();
    float GetAngle();
    // References: moving a sprite through them changes what the next redraw shows.
    RectangleQRV& GetSpriteRectangle();
    PointQRV& GetCenterPoint();
    TextureQRV* GetTexture();
    // Whether the Draw hook issues OpenGL calls; see BatchRender2D.h. False by default.
    bool DrawHookDraws();
    // Whether the camera leaves the sprite where its rectangle says (a score, a HUD). False by
    // default.
    bool IsFixedToScreen();
    // Red, green, blue and alpha, each from 0 to 1.
    const float* GetColor();
    // Whether the colour is other than opaque white.
    bool IsTinted();
    // The part of the texture the sprite shows: its own rectangle if it was given one, the
    // texture's otherwise (the whole image without a texture).
    RectangleQRV GetTextureRectangle();
    // The sprite as a shape (see Shape.h), drawn from its quads in place of a texture; null for
    // a sprite that is not one.
    virtual Shape* AsShape();

    void SetVisible(bool visible_p);
    void SetAngle(float angle_p);
    void SetSpriteRectangle(const RectangleQRV& spriteRectangle_p);
    void SetCenterPoint(const PointQRV& centerPoint_p);
    // Moves the rectangle so its top-left corner is at (x_p, y_p), its size kept, and the
    // centre point with it; MoveBy moves both by (dx_p, dy_p). The depth stays.
    void SetPosition(float x_p, float y_p);
    void MoveBy(float dx_p, float dy_p);
    // The sprite does not own its texture; the game keeps it alive while the sprite shows it.
    void SetTexture(TextureQRV* texture_p);
    void SetDrawHookDraws(bool drawHookDraws_p);
    void SetFixedToScreen(bool fixedToScreen_p);
    // Multiplies the texture's colours; opaque white, the default, leaves them as they are.
    // An alpha below 1 blends the whole sprite over what lies behind it; texels the texture
    // cuts (alpha 0.5 or less) stay cut.
    void SetColor(float red_p, float green_p, float blue_p, float alpha_p);
    // The part of the texture this sprite shows, in texture coordinates, instead of the
    // texture's own rectangle: one texture serves a sheet of frames, a rectangle each.
    void SetTextureRectangle(const RectangleQRV& textureRectangle_p);

private:
    bool visible_m;
    PointQRV centerPoint_m;
    RectangleQRV spriteRectangle_m;
    TextureQRV* texture_m;
    bool drawHookDraws_m;
    bool fixedToScreen_m;
    float angle_m;
    float color_m[4];
    bool hasTextureRectangle_m;
    RectangleQRV textureRectangle_m;
};

#endif
