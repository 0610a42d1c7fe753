#include "BatchRender2D.h"

#include "BatchVertex.h"
#include "Render2D.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <GL/gl.h>

#include <cmath>

BatchRender2D* BatchRender2D::batchRender2D_m = nullptr;

namespace
{
const double degreesToRadians_c = 3.14159265358979323846 / 180.0;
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
    : batchTextureID_m(0), batchAlphaReference_m(0.5f), batchTinted_m(false), batch_m(),
      attached_m(false)
{
}

// Here, where the vertex is a complete type.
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
            DrawBatch();
            Render2D::render2D_i()->DrawSprite(sprite_l);
            continue;
        }
        TextureQRV* texture_l = sprite_l->GetTexture();
        if (texture_l != nullptr && texture_l->TextureLoaded())
        {
            AddQuad(sprite_l, texture_l->GetLoadedTextureID());
        }
        sprite_l->Draw();
    }
    DrawBatch();
}

// The corners of Render2D's quad, turned as its matrix turns them: about the centre point in
// the x-y plane, z untouched.
void BatchRender2D::AddQuad(Sprite* sprite_p, int textureID_p)
{
    int key_l = textureID_p > 0 ? textureID_p : 0;
    const float* color_l = sprite_p->GetColor();
    float reference_l = 0.5f * color_l[3];
    if (key_l != batchTextureID_m || reference_l != batchAlphaReference_m)
    {
        DrawBatch();
        batchTextureID_m = key_l;
        batchAlphaReference_m = reference_l;
    }
    batchTinted_m = batchTinted_m || sprite_p->IsTinted();
    const RectangleQRV& s_l = sprite_p->GetSpriteRectangle();
    RectangleQRV t_l = sprite_p->GetTextureRectangle();
    const PointQRV& centre_l = sprite_p->GetCenterPoint();
    double radians_l = static_cast<double>(sprite_p->GetAngle()) * degreesToRadians_c;
    float cos_l = static_cast<float>(std::cos(radians_l));
    float sin_l = static_cast<float>(std::sin(radians_l));
    float moveX_l = cos_l * -centre_l.xCor_m + sin_l * centre_l.yCor_m + centre_l.xCor_m;
    float moveY_l = sin_l * -centre_l.xCor_m - cos_l * centre_l.yCor_m + centre_l.yCor_m;
    float z_l = s_l.topLeft_m.zCor_m;
    const float corners_l[4][4] = {
        {s_l.topLeft_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.topLeft_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.topLeft_m.yCor_m},
        {s_l.topLeft_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.topLeft_m.xCor_m, t_l.topLeft_m.yCor_m}};
    // A sprite fixed to the screen is taken back through the camera, which the projection
    // lays over every vertex.
    float fixed_l[16];
    bool throughCamera_l =
        sprite_p->IsFixedToScreen() && Render2D::render2D_i()->FixedToScreenMatrix(fixed_l);
    for (const float* corner_l : corners_l)
    {
        float x_l = cos_l * corner_l[0] - sin_l * corner_l[1] + moveX_l;
        float y_l = sin_l * corner_l[0] + cos_l * corner_l[1] + moveY_l;
        if (throughCamera_l)
        {
            const float screenX_l = x_l;
            x_l = fixed_l[0] * screenX_l + fixed_l[4] * y_l + fixed_l[12];
            y_l = fixed_l[1] * screenX_l + fixed_l[5] * y_l + fixed_l[13];
        }
        batch_m.push_back(BatchVertex{x_l, y_l, z_l, corner_l[2], corner_l[3], color_l[0],
                                      color_l[1], color_l[2], color_l[3]});
    }
}

// The vertices are already on the screen, so the batch draws under the identity; the array
// state is the window manager's again afterwards.
void BatchRender2D::DrawBatch()
{
    if (batch_m.empty())
    {
        return;
    }
    glPushMatrix();
    glLoadIdentity();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().xCor_m);
    if (batchTextureID_m > 0)
    {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().sCor_m);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(batchTextureID_m));
    }
    else
    {
        glDisable(GL_TEXTURE_2D);
    }
    if (batchTinted_m)
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, sizeof(BatchVertex), &batch_m.front().red_m);
    }
    if (batchAlphaReference_m != 0.5f)
    {
        glAlphaFunc(GL_GREATER, batchAlphaReference_m);
    }
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(batch_m.size()));
    if (batchAlphaReference_m != 0.5f)
    {
        glAlphaFunc(GL_GREATER, 0.5f);
    }
    if (batchTextureID_m > 0)
    {
        glDisable(GL_TEXTURE_2D);
    }
    glPopClientAttrib();
    // After a draw from a colour array the current colour is undefined.
    if (batchTinted_m)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glPopMatrix();
    batch_m.clear();
    batchTinted_m = false;
}

void BatchRender2D::DestroyBatchRender()
{
    delete batchRender2D_m;
    batchRender2D_m = nullptr;
}
