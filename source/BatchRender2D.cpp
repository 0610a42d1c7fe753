#include "BatchRender2D.h"

#include "BatchVertex.h"
#include "GlyphQuads.h"
#include "Render2D.h"
#include "ResourceManager.h"
#include "Shape.h"
#include "Sprite.h"
#include "TextLayout.h"
#include "TextureAtlas.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

BatchRender2D* BatchRender2D::batchRender2D_m = nullptr;

namespace
{
const double degreesToRadians_c = 3.14159265358979323846 / 180.0;

// Where a point of a sprite lands on the screen: turned as Render2D's matrix turns it, about
// the centre point in the x-y plane, and for a sprite fixed to the screen taken back through
// the camera, which the projection lays over every vertex.
class Placement
{
public:
    explicit Placement(Sprite* sprite_p) : fixed_m(), throughCamera_m(false)
    {
        const PointQRV& centre_l = sprite_p->GetCenterPoint();
        double radians_l = static_cast<double>(sprite_p->GetAngle()) * degreesToRadians_c;
        cos_m = static_cast<float>(std::cos(radians_l));
        sin_m = static_cast<float>(std::sin(radians_l));
        moveX_m = cos_m * -centre_l.xCor_m + sin_m * centre_l.yCor_m + centre_l.xCor_m;
        moveY_m = sin_m * -centre_l.xCor_m - cos_m * centre_l.yCor_m + centre_l.yCor_m;
        throughCamera_m =
            sprite_p->IsFixedToScreen() && Render2D::render2D_i()->FixedToScreenMatrix(fixed_m);
    }

    void Place(float x_p, float y_p, float& screenX_p, float& screenY_p) const
    {
        float x_l = cos_m * x_p - sin_m * y_p + moveX_m;
        float y_l = sin_m * x_p + cos_m * y_p + moveY_m;
        if (throughCamera_m)
        {
            const float turnedX_l = x_l;
            x_l = fixed_m[0] * turnedX_l + fixed_m[4] * y_l + fixed_m[12];
            y_l = fixed_m[1] * turnedX_l + fixed_m[5] * y_l + fixed_m[13];
        }
        screenX_p = x_l;
        screenY_p = y_l;
    }

private:
    float cos_m;
    float sin_m;
    float moveX_m;
    float moveY_m;
    float fixed_m[16];
    bool throughCamera_m;
};

// Four corners, each (x, y) of the sprite and (s, t) of its texture, placed on the screen.
void PushQuad(std::vector<BatchVertex>& batch_p, const Placement& placement_p,
              const float (&corners_p)[4][4], float z_p, const float* color_p)
{
    for (const float* corner_l : corners_p)
    {
        float x_l = 0.0f;
        float y_l = 0.0f;
        placement_p.Place(corner_l[0], corner_l[1], x_l, y_l);
        batch_p.push_back(BatchVertex{x_l, y_l, z_p, corner_l[2], corner_l[3], color_p[0],
                                      color_p[1], color_p[2], color_p[3]});
    }
}
} // namespace

BatchRender2D* BatchRender2D::batchRender2D_i()
{
    if (batchRender2D_m == nullptr)
    {
        batchRender2D_m = new BatchRender2D();
    }
    return batchRender2D_m;
}

BatchRender2D::BatchRender2D()
    : batchTextureID_m(0), batchAlphaReference_m(0.5f), batchTinted_m(false), batch_m(), runs_m(),
      glyphQuads_m(), atlas_m(std::make_unique<TextureAtlas>()), attached_m(false)
{
}

// Here, where the vertex and the atlas are complete types.
BatchRender2D::~BatchRender2D() = default;

void BatchRender2D::Attach()
{
    BatchRender2D* view_l = batchRender2D_i();
    if (view_l->attached_m)
    {
        return;
    }
    WindowManager* windows_l = WindowManager::winManager_i();
    windows_l->DetachView(Render2D::render2D_i());
    windows_l->AtachView(view_l);
    view_l->attached_m = true;
}

void BatchRender2D::ShutDown()
{
    if (batchRender2D_m != nullptr)
    {
        // The window manager lets go of the view before it is deleted, so it isn't left holding a
        // dead pointer.
        WindowManager::winManager_i()->DetachView(batchRender2D_m);
        batchRender2D_m->DestroyBatchRender();
    }
}

void BatchRender2D::Display(Model* model_p)
{
    if (model_p == nullptr)
    {
        return;
    }
    // What changed outside the frame is drawn by the frame, once.
    if (attached_m && !WindowManager::winManager_i()->IsRedrawingFrame())
    {
        return;
    }
    Render2D::render2D_i()->ClearFrame();
    atlas_m->StartFrame();
    ResourceManager* things_l = static_cast<ResourceManager*>(model_p);
    for (Thing* thing_l = things_l->GetFristThing(); thing_l != nullptr;
         thing_l = things_l->GetNextThing())
    {
        if (thing_l->GetType() != SPRITE_T)
        {
            continue;
        }
        Sprite* sprite_l = static_cast<Sprite*>(thing_l);
        if (!sprite_l->IsVisible())
        {
            continue;
        }
        // Drawn alone, exactly as Render2D draws it but without the flush.
        if (sprite_l->DrawHookDraws())
        {
            DrawRuns();
            Render2D::render2D_i()->DrawSprite(sprite_l);
            continue;
        }
        TextureQRV* texture_l = sprite_l->GetTexture();
        if (Shape* shape_l = sprite_l->AsShape())
        {
            AddShape(shape_l);
        }
        else if (texture_l != nullptr && texture_l->TextureLoaded() &&
                 !AddText(sprite_l, texture_l))
        {
            AddQuad(sprite_l, texture_l);
        }
        sprite_l->Draw();
    }
    DrawRuns();
}

// The corners of Render2D's quad, where its matrix puts them; z untouched. From the atlas
// when the texture has a copy there and the sprite shows a part of it (a texture rectangle
// beyond it repeats its edge texels, which only the texture's own name does); then every
// sprite alpha takes the same threshold, since the copy's cut texels are fully transparent.
void BatchRender2D::AddQuad(Sprite* sprite_p, TextureQRV* texture_p)
{
    const float* color_l = sprite_p->GetColor();
    batchTinted_m = batchTinted_m || sprite_p->IsTinted();
    RectangleQRV t_l = sprite_p->GetTextureRectangle();
    AtlasCell cell_l{};
    if (InsideTexture(t_l) && atlas_m->CellOf(texture_p, cell_l))
    {
        StartRun(static_cast<int>(cell_l.page_m), 0.0f);
        for (PointQRV* corner_l : {&t_l.topLeft_m, &t_l.lowerRight_m})
        {
            corner_l->xCor_m = cell_l.s0_m + corner_l->xCor_m * cell_l.sScale_m;
            corner_l->yCor_m = cell_l.t0_m + corner_l->yCor_m * cell_l.tScale_m;
        }
    }
    else
    {
        StartRun(texture_p->GetLoadedTextureID(), 0.5f * color_l[3]);
    }
    const RectangleQRV& s_l = sprite_p->GetSpriteRectangle();
    float z_l = s_l.topLeft_m.zCor_m;
    const float corners_l[4][4] = {
        {s_l.topLeft_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.topLeft_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.topLeft_m.yCor_m},
        {s_l.topLeft_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.topLeft_m.xCor_m, t_l.topLeft_m.yCor_m}};
    PushQuad(batch_m, Placement(sprite_p), corners_l, z_l, color_l);
}

// Text that changed since the last frame: each glyph where the texture's pixels put it, cut
// by one threshold as the atlas's copies of textures are. Text that stays is left to one quad
// from a cell of its own, which the atlas composes once from the glyphs; so is a texture
// rectangle of part of the text.
bool BatchRender2D::AddText(Sprite* sprite_p, TextureQRV* texture_p)
{
    const TextLayout* layout_l = texture_p->LaidOutText();
    const RectangleQRV t_l = sprite_p->GetTextureRectangle();
    if (layout_l == nullptr || t_l.topLeft_m.xCor_m != 0.0f || t_l.topLeft_m.yCor_m != 0.0f ||
        t_l.lowerRight_m.xCor_m != 1.0f || t_l.lowerRight_m.yCor_m != 1.0f ||
        atlas_m->Settled(texture_p))
    {
        return false;
    }
    const RectangleQRV& s_l = sprite_p->GetSpriteRectangle();
    if (!GlyphQuads::Gather(*layout_l, *atlas_m, s_l, glyphQuads_m))
    {
        return false;
    }
    batchTinted_m = batchTinted_m || sprite_p->IsTinted();
    const Placement placement_l(sprite_p);
    for (const GlyphQuad& q_l : glyphQuads_m)
    {
        StartRun(static_cast<int>(q_l.page_m), 0.0f);
        const float corners_l[4][4] = {{q_l.x0_m, q_l.y1_m, q_l.s0_m, q_l.t1_m},
                                       {q_l.x1_m, q_l.y1_m, q_l.s1_m, q_l.t1_m},
                                       {q_l.x1_m, q_l.y0_m, q_l.s1_m, q_l.t0_m},
                                       {q_l.x0_m, q_l.y0_m, q_l.s0_m, q_l.t0_m}};
        PushQuad(batch_m, placement_l, corners_l, s_l.topLeft_m.zCor_m, sprite_p->GetColor());
    }
    return true;
}

bool BatchRender2D::InsideTexture(const RectangleQRV& textureRectangle_p)
{
    auto inside_l = [](float coordinate_p) { return coordinate_p >= 0.0f && coordinate_p <= 1.0f; };
    return inside_l(textureRectangle_p.topLeft_m.xCor_m) &&
           inside_l(textureRectangle_p.topLeft_m.yCor_m) &&
           inside_l(textureRectangle_p.lowerRight_m.xCor_m) &&
           inside_l(textureRectangle_p.lowerRight_m.yCor_m);
}

// A shape samples the white texels of an atlas page, the current run's if it draws from one,
// so that it joins the run of the sprites around it. With no texels to cut, a threshold of 0
// lets through what Render2D's lets through.
void BatchRender2D::AddShape(Shape* shape_p)
{
    const std::vector<ShapeQuad>& quads_l = shape_p->GetQuads();
    if (quads_l.empty())
    {
        return;
    }
    std::uint32_t page_l = static_cast<std::uint32_t>(std::max(batchTextureID_m, 0));
    float s_l = 0.0f;
    float t_l = 0.0f;
    if (atlas_m->IsPage(page_l))
    {
        atlas_m->WhiteOf(s_l, t_l);
    }
    else if (!atlas_m->White(page_l, s_l, t_l))
    {
        page_l = 0;
    }
    StartRun(static_cast<int>(page_l), 0.0f);
    batchTinted_m = true;
    const float* fill_l = shape_p->GetColor();
    const float* outline_l = shape_p->GetOutlineColor();
    const float z_l = shape_p->GetSpriteRectangle().topLeft_m.zCor_m;
    const Placement placement_l(shape_p);
    for (const ShapeQuad& quad_l : quads_l)
    {
        const float* color_l = quad_l.outline_m ? outline_l : fill_l;
        for (int corner_l = 0; corner_l < 4; ++corner_l)
        {
            float x_l = 0.0f;
            float y_l = 0.0f;
            placement_l.Place(quad_l.xCor_m[corner_l], quad_l.yCor_m[corner_l], x_l, y_l);
            batch_m.push_back(BatchVertex{x_l, y_l, z_l, s_l, t_l, color_l[0], color_l[1],
                                          color_l[2], color_l[3]});
        }
    }
}

void BatchRender2D::StartRun(int textureID_p, float alphaReference_p)
{
    if (!runs_m.empty() && textureID_p == batchTextureID_m &&
        alphaReference_p == batchAlphaReference_m)
    {
        return;
    }
    runs_m.push_back(Run{batch_m.size(), textureID_p, alphaReference_p});
    batchTextureID_m = textureID_p;
    batchAlphaReference_m = alphaReference_p;
}

// The vertices are already on the screen, so the runs draw under the identity, with the
// arrays set once; a run costs its draw, and a bind or a threshold only where they change.
// Everything is the window manager's again afterwards.
void BatchRender2D::DrawRuns()
{
    if (batch_m.empty())
    {
        runs_m.clear();
        return;
    }
    glPushMatrix();
    glLoadIdentity();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().xCor_m);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().sCor_m);
    // Colours are sent only when something drawn is tinted or a shape: white costs nothing.
    if (batchTinted_m)
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().red_m);
    }
    int bound_l = 0;
    float reference_l = 0.5f;
    for (std::size_t index_l = 0; index_l < runs_m.size(); ++index_l)
    {
        const Run& run_l = runs_m[index_l];
        std::size_t end_l =
            index_l + 1 < runs_m.size() ? runs_m[index_l + 1].first_m : batch_m.size();
        if (run_l.textureID_m != bound_l)
        {
            if (bound_l <= 0 || run_l.textureID_m <= 0)
            {
                run_l.textureID_m > 0 ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            }
            if (run_l.textureID_m > 0)
            {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(run_l.textureID_m));
            }
            bound_l = run_l.textureID_m;
        }
        if (run_l.alphaReference_m != reference_l)
        {
            reference_l = run_l.alphaReference_m;
            glAlphaFunc(GL_GREATER, reference_l);
        }
        glDrawArrays(GL_QUADS, static_cast<GLint>(run_l.first_m),
                     static_cast<GLsizei>(end_l - run_l.first_m));
    }
    if (reference_l != 0.5f)
    {
        glAlphaFunc(GL_GREATER, 0.5f);
    }
    glDisable(GL_TEXTURE_2D);
    glPopClientAttrib();
    // After a draw from a colour array the current colour is undefined.
    if (batchTinted_m)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glPopMatrix();
    batch_m.clear();
    runs_m.clear();
    batchTinted_m = false;
}

// Clearing the pointer lets batchRender2D_i build a new, unattached instance if it is asked again.
void BatchRender2D::DestroyBatchRender()
{
    delete batchRender2D_m;
    batchRender2D_m = nullptr;
}
