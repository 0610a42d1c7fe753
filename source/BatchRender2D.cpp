#include "BatchRender2D.h"

#include "BatchVertex.h"
#include "Render2D.h"
#include "ResourceManager.h"
#include "Shape.h"
#include "Sprite.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <GL/gl.h>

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
        if (Shape* shape_l = sprite_l->AsShape())
        {
            AddShape(shape_l);
        }
        else if (texture_l != nullptr && texture_l->TextureLoaded())
        {
            AddQuad(sprite_l, texture_l->GetLoadedTextureID());
        }
        sprite_l->Draw();
    }
    DrawBatch();
}

// The corners of Render2D's quad, where its matrix puts them; z untouched.
void BatchRender2D::AddQuad(Sprite* sprite_p, int textureID_p)
{
    int key_l = textureID_p > 0 ? textureID_p : 0;
    const float* color_l = sprite_p->GetColor();
    StartRun(key_l, 0.5f * color_l[3]);
    batchTinted_m = batchTinted_m || sprite_p->IsTinted();
    const RectangleQRV& s_l = sprite_p->GetSpriteRectangle();
    RectangleQRV t_l = sprite_p->GetTextureRectangle();
    float z_l = s_l.topLeft_m.zCor_m;
    const float corners_l[4][4] = {
        {s_l.topLeft_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.topLeft_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.lowerRight_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.lowerRight_m.yCor_m},
        {s_l.lowerRight_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.lowerRight_m.xCor_m,
         t_l.topLeft_m.yCor_m},
        {s_l.topLeft_m.xCor_m, s_l.topLeft_m.yCor_m, t_l.topLeft_m.xCor_m, t_l.topLeft_m.yCor_m}};
    const Placement placement_l(sprite_p);
    for (const float* corner_l : corners_l)
    {
        float x_l = 0.0f;
        float y_l = 0.0f;
        placement_l.Place(corner_l[0], corner_l[1], x_l, y_l);
        batch_m.push_back(BatchVertex{x_l, y_l, z_l, corner_l[2], corner_l[3], color_l[0],
                                      color_l[1], color_l[2], color_l[3]});
    }
}

// Shapes share the untextured runs whatever their alpha: with no texels to cut, a threshold of
// 0 lets through what Render2D's lets through.
void BatchRender2D::AddShape(Shape* shape_p)
{
    const std::vector<ShapeQuad>& quads_l = shape_p->GetQuads();
    if (quads_l.empty())
    {
        return;
    }
    StartRun(0, 0.0f);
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
            batch_m.push_back(BatchVertex{x_l, y_l, z_l, 0.0f, 0.0f, color_l[0], color_l[1],
                                          color_l[2], color_l[3]});
        }
    }
}

void BatchRender2D::StartRun(int textureID_p, float alphaReference_p)
{
    if (textureID_p != batchTextureID_m || alphaReference_p != batchAlphaReference_m)
    {
        DrawBatch();
        batchTextureID_m = textureID_p;
        batchAlphaReference_m = alphaReference_p;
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
