// The renderer: the view that draws the sprite manager. Each notification clears the frame
// to its clear colour (transparent black unless the game sets one) and draws every visible
// sprite, newest first, as one quad rotated about its centre point, then calls the sprite's
// Draw hook with that rotation in effect.
#ifndef ORRIVANE_RENDER2D_H
#define ORRIVANE_RENDER2D_H

#include "Camera2D.h"
#include "MathQRV.h"
#include "View.h"

class ErrorReport;
class Shape;
class Sprite;
class Thing;

class Render2D final : public View
{
public:
    static Render2D* render2D_i();

    void Display(Model* model_p) override;
    // A texture name of 0 or less draws the quad untextured (opaque white).
    void DrawQuad(RectangleQRV spriteRectangle_p, RectangleQRV textureRectangle_p, int textureID_p);
    void ClearScreen(float red_p, float green_p, float blue_p, float alpha_p);
    // What every redraw clears to, from now on, in both views. Every redraw sets OpenGL's clear
    // colour itself, so a glClearColor of the game's has no lasting effect: this is the way.
    void SetClearColor(float red_p, float green_p, float blue_p, float alpha_p);
    // Clears with the clear colour.
    void ClearFrame();
    // One sprite as both views draw it alone, without a flush: under a matrix of its own
    // turned about its centre point, its quad, then its Draw hook with that turn in effect.
    void DrawSprite(Sprite* sprite_p);
    // Both views assume: top-left ortho, depth <=, culling, blending, alpha > 0.5, texturing off.
    static void SetupRenderState();
    // Moves, scales and turns what both views draw from now on: the world point centre_p at
    // the middle of the viewport, zoom_p pixels a world unit, the picture turned clockwise by
    // angleDegrees_p. Sprites fixed to the screen stay where their rectangles say. False, and
    // the camera unchanged, for a zoom that is not above 0 or a value that is not finite.
    bool SetCamera(PointQRV centre_p, float zoom_p, float angleDegrees_p);
    // Where a point of the window (the mouse, say) is in the world, and back, as the camera
    // shows it now; without a camera both are the point itself.
    PointQRV ScreenToWorld(PointQRV point_p);
    PointQRV WorldToScreen(PointQRV point_p);
    // The projection of the viewport, one unit a pixel with the origin top left, with the
    // camera over it; the model-view matrix is current after.
    void LoadProjection();
    // What a sprite fixed to the screen draws under in place of the identity; false, and
    // nothing written, without a camera.
    bool FixedToScreenMatrix(float matrix_p[16]);
    void SetWidthAndHeight(int width_p, int height_p);
    int GetWidth();
    int GetHeight();
    void DestroyRender();

private:
    Render2D();
    ~Render2D() override;
    Render2D(const Render2D&);
    Render2D& operator=(const Render2D&);

    void Render(Thing* thing_p);
    // The sprite's quad under the current matrix: its texture, the part of it the sprite
    // shows, and its colour, which is put back to opaque white after; a shape's quads in their
    // colours. Nothing for a sprite without a loaded texture.
    void DrawSpriteQuad(Sprite* sprite_p);
    void DrawShape(Shape* shape_p);

    static Render2D* render2D_m;
    bool initilized_m;
    int width_m;
    int height_m;
    ErrorReport* errorReport_m;
    float clearColor_m[4];
    Camera2D camera_m;
};

#endif
