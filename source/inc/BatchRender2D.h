// The batched renderer: a view that draws the same frame as Render2D (same clear, sprites,
// order, rotation, depth, texture rectangle, alpha test, blending and culling) in a few calls
// a frame. It turns each sprite on the processor into one vertex array and draws every run of
// consecutive sprites with one call, with no flush per sprite. Textures of up to 1024 × 1024
// are drawn from an atlas of the view's own, so sprites of different
// textures, of any tint and alpha, and shapes, share a run; a larger texture, or a sprite
// whose texture rectangle reaches beyond its texture, is drawn from the texture's own name in
// a run of its own. The one difference the atlas makes: a texel of alpha 128 is cut whatever
// the driver (as the drivers comparing in 8 bits cut it), and a texel of 129 or more is drawn
// at any sprite alpha, where Render2D's threshold, scaled by the sprite's alpha, may cut it on
// those drivers. Edge pixels of rotated sprites may differ from Render2D's by rounding;
// unrotated sprites come out identical. The atlas copies a texture when it is loaded or
// loaded again: texels a game changes with its own OpenGL calls are not seen by this view.
//
// Text (TextureQRV::LoadText) is drawn without the texture's own pixels: in the first frame
// drawn after it changed, as a quad of each glyph from the atlas, turned, scaled, tinted and
// faded with the sprite; once it has stayed a frame, as one quad of its pixels composed from
// those glyphs into the atlas. Where glyphs overlap, the texture's pixels hold their coverages
// or-ed into one texel, cut once, where the glyphs' quads are each cut and blended: those
// pixels may differ in the frame text changed. A sprite showing part of its text is drawn
// from the composed pixels.
//
// To use it, call BatchRender2D::Attach() in Initialize: it takes Render2D's place for the
// rest of the run, and the framework's shut-down takes it out again. While it is attached,
// InitializeSprite, DestorySprite and activation only leave the scene for the next frame to
// draw, so spawning and removing sprites costs no drawing; every frame draws every visible
// sprite once.
//
// Draw hooks: every drawn sprite's hook is still called once a frame, in list order. A hook
// that issues OpenGL calls must say so with SetDrawHookDraws(true): the view then draws the
// sprites before it, draws that sprite as Render2D does, and calls the hook with the sprite's
// rotation in effect, so what it draws lands in the same order. Any other hook is called while
// nothing is drawn and must not touch OpenGL.
//
// It clears and draws lone sprites through Render2D's own ClearFrame and DrawSprite, so it is
// attached only while the framework's renderer exists (from Initialize to Destroy).
#ifndef ORRIVANE_BATCHRENDER2D_H
#define ORRIVANE_BATCHRENDER2D_H

#include "View.h"

#include "MathQRV.h"

#include <cstddef>
#include <memory>
#include <vector>

struct BatchVertex;
struct GlyphQuad;
class Shape;
class Sprite;
class TextureAtlas;
class TextureQRV;

class BatchRender2D final : public View
{
public:
    static BatchRender2D* batchRender2D_i();
    // In place of Render2D from now until the program ends; a second call changes nothing.
    static void Attach();
    // The framework's shut-down: the view, if it exists, is taken out and deleted.
    static void ShutDown();

    void Display(Model* model_p) override;
    // Deletes the view; the next batchRender2D_i makes a new one.
    void DestroyBatchRender();

private:
    BatchRender2D();
    ~BatchRender2D() override;
    BatchRender2D(const BatchRender2D&);
    BatchRender2D& operator=(const BatchRender2D&);

    // The quads of a run share a texture (0 or less: none) and an alpha test threshold; it
    // ends where the next one starts.
    struct Run
    {
        std::size_t first_m;
        int textureID_m;
        float alphaReference_m;
    };

    void AddQuad(Sprite* sprite_p, TextureQRV* texture_p);
    // A sprite showing the whole of a texture that holds laid-out text, as a quad of each glyph
    // from the atlas; false, adding nothing, for any other.
    bool AddText(Sprite* sprite_p, TextureQRV* texture_p);
    static bool InsideTexture(const RectangleQRV& textureRectangle_p);
    void AddShape(Shape* shape_p);
    // Starts a run unless the next quads share the current one's texture and threshold.
    void StartRun(int textureID_p, float alphaReference_p);
    // Draws the runs gathered so far.
    void DrawRuns();

    static BatchRender2D* batchRender2D_m;
    // The texture of the run being gathered; 0 or less draws it untextured.
    int batchTextureID_m;
    // The alpha test's threshold for the run: for a texture's own name a sprite's alpha
    // scales it, as in Render2D.
    float batchAlphaReference_m;
    // Whether a quad gathered since the last draw is tinted or a shape's.
    bool batchTinted_m;
    // Kept across frames: they grow with the largest frame and are then reused.
    std::vector<BatchVertex> batch_m;
    std::vector<Run> runs_m;
    std::vector<GlyphQuad> glyphQuads_m;
    std::unique_ptr<TextureAtlas> atlas_m;
    // Set by Attach: only the frame's own redraw draws.
    bool attached_m;
};

#endif
