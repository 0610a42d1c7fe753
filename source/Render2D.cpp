#include "Render2D.h"

#include "ErrorReport.h"
#include "ResourceManager.h"
#include "Shape.h"
#include "Sprite.h"
#include "TextureQRV.h"

#include <GL/gl.h>

Render2D* Render2D::render2D_m = nullptr;

Render2D* Render2D::render2D_i()
{
    if (render2D_m == nullptr)
    {
        render2D_m = new Render2D();
    }
    return render2D_m;
}

Render2D::Render2D()
    : initilized_m(false), width_m(0), height_m(0),
      errorReport_m(new ErrorReport("Render2D-Report")), clearColor_m{0.0f, 0.0f, 0.0f, 0.0f}
{
}

Render2D::~Render2D()
{
    delete errorReport_m;
}

void Render2D::Display(Model* model_p)
{
    if (!initilized_m)
    {
        initilized_m = true;
    }
    if (model_p == nullptr)
    {
        return;
    }
    ClearFrame();
    ResourceManager* things_l = static_cast<ResourceManager*>(model_p);
    for (Thing* thing_l = things_l->GetFristThing(); thing_l != nullptr;
         thing_l = things_l->GetNextThing())
    {
        Render(thing_l);
    }
}

void Render2D::Render(Thing* thing_p)
{
    if (thing_p == nullptr || thing_p->GetType() != SPRITE_T)
    {
        return;
    }
    Sprite* sprite_l = static_cast<Sprite*>(thing_p);
    if (!sprite_l->IsVisible())
    {
        return;
    }
    DrawSprite(sprite_l);
    glFlush();
}

void Render2D::DrawSprite(Sprite* sprite_p)
{
    glPushMatrix();
    float fixed_l[16];
    if (sprite_p->IsFixedToScreen() && FixedToScreenMatrix(fixed_l))
    {
        glLoadMatrixf(fixed_l);
    }
    else
    {
        glLoadIdentity();
    }
    const PointQRV& centre_l = sprite_p->GetCenterPoint();
    glTranslatef(centre_l.xCor_m, centre_l.yCor_m, centre_l.zCor_m);
    // The axis is normalised by OpenGL: this turns about +z, clockwise on screen.
    glRotatef(sprite_p->GetAngle(), 0.0f, 0.0f, 0.1f);
    glTranslatef(-centre_l.xCor_m, -centre_l.yCor_m, -centre_l.zCor_m);
    DrawSpriteQuad(sprite_p);
    sprite_p->Draw();
    glPopMatrix();
}

// The colour multiplies the texels. Its alpha scales theirs, so the alpha test's threshold is
// scaled with it: the texels cut are the texture's own half-transparent ones, whatever the
// tint.
void Render2D::DrawSpriteQuad(Sprite* sprite_p)
{
    if (Shape* shape_l = sprite_p->AsShape())
    {
        DrawShape(shape_l);
        return;
    }
    TextureQRV* texture_l = sprite_p->GetTexture();
    if (texture_l == nullptr || !texture_l->TextureLoaded())
    {
        return;
    }
    bool tinted_l = sprite_p->IsTinted();
    const float* color_l = sprite_p->GetColor();
    bool faded_l = color_l[3] != 1.0f;
    if (tinted_l)
    {
        glColor4f(color_l[0], color_l[1], color_l[2], color_l[3]);
    }
    if (faded_l)
    {
        glAlphaFunc(GL_GREATER, 0.5f * color_l[3]);
    }
    DrawQuad(sprite_p->GetSpriteRectangle(), sprite_p->GetTextureRectangle(),
             texture_l->GetLoadedTextureID());
    if (faded_l)
    {
        glAlphaFunc(GL_GREATER, 0.5f);
    }
    if (tinted_l)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Untextured, each quad in its colour. No fragment of a shape is its texture's to cut, so the
// alpha test lets through everything that is not fully transparent.
void Render2D::DrawShape(Shape* shape_p)
{
    const std::vector<ShapeQuad>& quads_l = shape_p->GetQuads();
    if (quads_l.empty())
    {
        return;
    }
    const float* fill_l = shape_p->GetColor();
    const float* outline_l = shape_p->GetOutlineColor();
    const float z_l = shape_p->GetSpriteRectangle().topLeft_m.zCor_m;
    glAlphaFunc(GL_GREATER, 0.0f);
    glBegin(GL_QUADS);
    for (const ShapeQuad& quad_l : quads_l)
    {
        glColor4fv(quad_l.outline_m ? outline_l : fill_l);
        for (int corner_l = 0; corner_l < 4; ++corner_l)
        {
            glVertex3f(quad_l.xCor_m[corner_l], quad_l.yCor_m[corner_l], z_l);
        }
    }
    glEnd();
    glAlphaFunc(GL_GREATER, 0.5f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Lower left, lower right, upper right, upper left: counter-clockwise on screen, the front face.
void Render2D::DrawQuad(RectangleQRV spriteRectangle_p, RectangleQRV textureRectangle_p,
                        int textureID_p)
{
    const PointQRV& s1_l = spriteRectangle_p.topLeft_m;
    const PointQRV& s2_l = spriteRectangle_p.lowerRight_m;
    const PointQRV& t1_l = textureRectangle_p.topLeft_m;
    const PointQRV& t2_l = textureRectangle_p.lowerRight_m;
    if (textureID_p > 0)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureID_p));
        glBegin(GL_QUADS);
        glTexCoord2f(t1_l.xCor_m, t2_l.yCor_m);
        glVertex3f(s1_l.xCor_m, s2_l.yCor_m, s1_l.zCor_m);
        glTexCoord2f(t2_l.xCor_m, t2_l.yCor_m);
        glVertex3f(s2_l.xCor_m, s2_l.yCor_m, s1_l.zCor_m);
        glTexCoord2f(t2_l.xCor_m, t1_l.yCor_m);
        glVertex3f(s2_l.xCor_m, s1_l.yCor_m, s1_l.zCor_m);
        glTexCoord2f(t1_l.xCor_m, t1_l.yCor_m);
        glVertex3f(s1_l.xCor_m, s1_l.yCor_m, s1_l.zCor_m);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    else
    {
        glBegin(GL_QUADS);
        glVertex3f(s1_l.xCor_m, s2_l.yCor_m, s1_l.zCor_m);
        glVertex3f(s2_l.xCor_m, s2_l.yCor_m, s1_l.zCor_m);
        glVertex3f(s2_l.xCor_m, s1_l.yCor_m, s1_l.zCor_m);
        glVertex3f(s1_l.xCor_m, s1_l.yCor_m, s1_l.zCor_m);
        glEnd();
    }
}

// Set once the context is current. The projection, one unit a pixel with the origin top left
// and z from 0 (near) to -1, is set with the viewport on every resize by the window manager.
// Each textured quad turns texturing on and off again itself.
void Render2D::SetupRenderState()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
}

// The depth is clamped to 1.0 by OpenGL: the far end.
void Render2D::ClearScreen(float red_p, float green_p, float blue_p, float alpha_p)
{
    glClearColor(red_p, green_p, blue_p, alpha_p);
    glClearDepth(100.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Render2D::SetClearColor(float red_p, float green_p, float blue_p, float alpha_p)
{
    clearColor_m[0] = red_p;
    clearColor_m[1] = green_p;
    clearColor_m[2] = blue_p;
    clearColor_m[3] = alpha_p;
}

void Render2D::ClearFrame()
{
    ClearScreen(clearColor_m[0], clearColor_m[1], clearColor_m[2], clearColor_m[3]);
}

bool Render2D::SetCamera(PointQRV centre_p, float zoom_p, float angleDegrees_p)
{
    if (!camera_m.Set(centre_p, zoom_p, angleDegrees_p))
    {
        return false;
    }
    LoadProjection();
    return true;
}

PointQRV Render2D::ScreenToWorld(PointQRV point_p)
{
    return camera_m.ScreenToWorld(point_p, width_m, height_m);
}

PointQRV Render2D::WorldToScreen(PointQRV point_p)
{
    return camera_m.WorldToScreen(point_p, width_m, height_m);
}

// Without a camera, exactly the projection the window manager has always set.
void Render2D::LoadProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width_m, height_m, 0.0, 0.0, 1.0);
    if (camera_m.IsSet())
    {
        float matrix_l[16];
        camera_m.Matrix(width_m, height_m, matrix_l);
        glMultMatrixf(matrix_l);
    }
    glMatrixMode(GL_MODELVIEW);
}

bool Render2D::FixedToScreenMatrix(float matrix_p[16])
{
    if (!camera_m.IsSet())
    {
        return false;
    }
    camera_m.InverseMatrix(width_m, height_m, matrix_p);
    return true;
}

void Render2D::SetWidthAndHeight(int width_p, int height_p)
{
    width_m = width_p;
    height_m = height_p;
}

int Render2D::GetWidth()
{
    return width_m;
}

int Render2D::GetHeight()
{
    return height_m;
}

void Render2D::DestroyRender()
{
    delete render2D_m;
}
