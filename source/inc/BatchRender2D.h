// The batched renderer: an opt-in view that draws the same frame as Render2D (same clear,
// sprites, order, rotation, depth, texture rectangle, alpha test, blending and culling) for
// games with thousands of sprites. It turns each sprite on the processor into one vertex array
// and draws every run of consecutive sprites that share a texture with one call, with no flush
// per sprite. Edge pixels of rotated sprites may differ from Render2D's by rounding; unrotated
// sprites come out identical.
//
// To use it, swap it for the renderer in the game's hooks:
//   Initialize: WindowManager::winManager_i()->DetachView(Render2D::render2D_i());
//               WindowManager::winManager_i()->AtachView(BatchRender2D::batchRender2D_i());
//   Destroy:    WindowManager::winManager_i()->DetachView(BatchRender2D::batchRender2D_i());
//               WindowManager::winManager_i()->AtachView(Render2D::render2D_i());
//               BatchRender2D::batchRender2D_i()->DestroyBatchRender();
// Re-attaching Render2D lets the framework's shut-down detach and destroy it as usual.
//
// Draw hooks: every drawn sprite's hook is still called, in list order. A hook that issues
// OpenGL calls must say so with SetDrawHookDraws(true): the view then draws the sprites before
// it, draws that sprite as Render2D does, and calls the hook with the sprite's rotation in
// effect, so what it draws lands in the same order. Any other hook is called while nothing is
// drawn and must not touch OpenGL.
//
// It clears and draws lone sprites through Render2D's own ClearScreen and DrawQuad, so it is
// attached only while the framework's renderer exists (from Initialize to Destroy).
#ifndef ORRIVANE_BATCHRENDER2D_H
#define ORRIVANE_BATCHRENDER2D_H

#include "View.h"

#include <vector>

class ErrorReport;
class Sprite;

class BatchRender2D final : public View
{
public:
    static BatchRender2D* batchRender2D_i();

    void Display(Model* model_p) override;
    void DestroyBatchRender();

private:
    // One corner: position on the screen, then texture coordinate.
    struct Vertex
    {
        float xCor_m;
        float yCor_m;
        float zCor_m;
        float sCor_m;
        float tCor_m;
    };

    BatchRender2D();
    ~BatchRender2D();
    BatchRender2D(const BatchRender2D&);
    BatchRender2D& operator=(const BatchRender2D&);

    void AddQuad(Sprite* sprite_p, int textureID_p);
    void DrawBatch();
    void DrawAlone(Sprite* sprite_p);

    static BatchRender2D* batchRender2D_m;
    // The texture of the batch being gathered; 0 or less draws it untextured.
    int batchTextureID_m;
    // Kept across frames: it grows with the largest batch and is then reused.
    std::vector<Vertex> batch_m;
    ErrorReport* errorReport_m;
};

#endif
