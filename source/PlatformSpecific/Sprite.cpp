#include "Sprite.h"

Sprite::Sprite(int id_p)
    : Thing(id_p, SPRITE_T), visible_m(true), centerPoint_m(), spriteRectangle_m(),
      texture_m(nullptr), drawHookDraws_m(false), angle_m(0.0f)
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

void Sprite::SetTexture(TextureQRV* texture_p)
{
    texture_m = texture_p;
}

void Sprite::SetDrawHookDraws(bool drawHookDraws_p)
{
    drawHookDraws_m = drawHookDraws_p;
}
