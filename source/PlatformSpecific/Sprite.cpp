#include "Sprite.h"

#include "TextureQRV.h"

Sprite::Sprite(int id_p)
    : Thing(id_p, SPRITE_T), visible_m(true), centerPoint_m(), spriteRectangle_m(),
      texture_m(nullptr), drawHookDraws_m(false), fixedToScreen_m(false),
      angle_m(0.0f), color_m{1.0f, 1.0f, 1.0f, 1.0f}, hasTextureRectangle_m(false),
      textureRectangle_m()
{
}

Sprite::~Sprite() {}

bool Sprite::IsVisible()
{
    return visible_m;
}

float Sprite::GetAngle()
{
    return angle_m;
}

RectangleQRV& Sprite::GetSpriteRectangle()
{
    // This is the member itself, not a copy, so changes made through the reference move the sprite
    // without the setter.
    return spriteRectangle_m;
}

PointQRV& Sprite::GetCenterPoint()
{
    return centerPoint_m;
}

TextureQRV* Sprite::GetTexture()
{
    return texture_m;
}

bool Sprite::DrawHookDraws()
{
    return drawHookDraws_m;
}

const float* Sprite::GetColor()
{
    return color_m;
}

bool Sprite::IsTinted()
{
    return color_m[0] != 1.0f || color_m[1] != 1.0f || color_m[2] != 1.0f || color_m[3] != 1.0f;
}

RectangleQRV Sprite::GetTextureRectangle()
{
    // The sprite's own rectangle wins, then the texture's; with neither, the full 0 to 1 range is
    // given.
    if (hasTextureRectangle_m)
    {
        return textureRectangle_m;
    }
    if (texture_m == nullptr)
    {
        return RectangleQRV{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    }
    return texture_m->GetTextureRectangle();
}

Shape* Sprite::AsShape()
{
    return nullptr;
}

void Sprite::SetColor(float red_p, float green_p, float blue_p, float alpha_p)
{
    color_m[0] = red_p;
    color_m[1] = green_p;
    color_m[2] = blue_p;
    color_m[3] = alpha_p;
}

void Sprite::SetTextureRectangle(const RectangleQRV& textureRectangle_p)
{
    textureRectangle_m = textureRectangle_p;
    // From now on the texture's rectangle is ignored, even after SetTexture brings another
    // texture.
    hasTextureRectangle_m = true;
}

void Sprite::SetVisible(bool visible_p)
{
    visible_m = visible_p;
}

void Sprite::SetAngle(float angle_p)
{
    angle_m = angle_p;
}

void Sprite::SetSpriteRectangle(const RectangleQRV& spriteRectangle_p)
{
    spriteRectangle_m = spriteRectangle_p;
}

void Sprite::SetCenterPoint(const PointQRV& centerPoint_p)
{
    centerPoint_m = centerPoint_p;
}

// The centre keeps its place relative to the rectangle, wherever it was set.
void Sprite::SetPosition(float x_p, float y_p)
{
    MoveBy(x_p - spriteRectangle_m.topLeft_m.xCor_m, y_p - spriteRectangle_m.topLeft_m.yCor_m);
}

void Sprite::MoveBy(float dx_p, float dy_p)
{
    spriteRectangle_m.topLeft_m.xCor_m += dx_p;
    spriteRectangle_m.topLeft_m.yCor_m += dy_p;
    spriteRectangle_m.lowerRight_m.xCor_m += dx_p;
    spriteRectangle_m.lowerRight_m.yCor_m += dy_p;
    centerPoint_m.xCor_m += dx_p;
    centerPoint_m.yCor_m += dy_p;
}

void Sprite::SetTexture(TextureQRV* texture_p)
{
    // The sprite does not delete the texture, so whoever owns it must keep it alive while it is
    // set here.
    texture_m = texture_p;
}

bool Sprite::IsFixedToScreen()
{
    return fixedToScreen_m;
}

void Sprite::SetFixedToScreen(bool fixedToScreen_p)
{
    fixedToScreen_m = fixedToScreen_p;
}

void Sprite::SetDrawHookDraws(bool drawHookDraws_p)
{
    drawHookDraws_m = drawHookDraws_p;
}
