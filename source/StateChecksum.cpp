#include "StateChecksum.h"

#include "Crc32.h"
#include "MathQRV.h"
#include "Sound.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "SpriteManager.h"

#include <cstring>

namespace
{
// The sprites, the sounds and the end each begin with a tag, so that no two states run
// together into one sum; summed as little-endian words, their bytes spell the names.
constexpr std::uint32_t spritesTag_c = 0x54525053; // "SPRT"
constexpr std::uint32_t soundsTag_c = 0x444E4F53;  // "SOND"
constexpr std::uint32_t endTag_c = 0x21444E45;     // "END!"

// Little-endian, whatever the machine's order.
std::uint32_t Word(std::uint32_t word_p, std::uint32_t sum_p)
{
    unsigned char bytes_l[4] = {
        static_cast<unsigned char>(word_p), static_cast<unsigned char>(word_p >> 8),
        static_cast<unsigned char>(word_p >> 16), static_cast<unsigned char>(word_p >> 24)};
    return Crc32::Of(bytes_l, sizeof bytes_l, sum_p);
}

std::uint32_t Float(float value_p, std::uint32_t sum_p)
{
    std::uint32_t bits_l = 0;
    std::memcpy(&bits_l, &value_p, sizeof bits_l);
    return Word(bits_l, sum_p);
}

std::uint32_t Floats(const float* values_p, int count_p, std::uint32_t sum_p)
{
    for (int i_l = 0; i_l < count_p; ++i_l)
    {
        sum_p = Float(values_p[i_l], sum_p);
    }
    return sum_p;
}

std::uint32_t Point(const PointQRV& point_p, std::uint32_t sum_p)
{
    sum_p = Float(point_p.xCor_m, sum_p);
    sum_p = Float(point_p.yCor_m, sum_p);
    return Float(point_p.zCor_m, sum_p);
}

std::uint32_t Rectangle(const RectangleQRV& rectangle_p, std::uint32_t sum_p)
{
    return Point(rectangle_p.lowerRight_m, Point(rectangle_p.topLeft_m, sum_p));
}

std::uint32_t Flag(bool flag_p, std::uint32_t sum_p)
{
    return Word(flag_p ? 1u : 0u, sum_p);
}

std::uint32_t Identity(Thing* thing_p, std::uint32_t sum_p)
{
    sum_p = Word(static_cast<std::uint32_t>(thing_p->GetID()), sum_p);
    return Word(static_cast<std::uint32_t>(thing_p->GetType()), sum_p);
}
} // namespace

std::uint32_t StateChecksum::Of(SpriteManager* sprites_p, SoundManager* sounds_p)
{
    std::uint32_t sum_l = Word(spritesTag_c, 0);
    for (Thing* thing_l = sprites_p == nullptr ? nullptr : sprites_p->GetFristThing();
         thing_l != nullptr; thing_l = sprites_p->GetNextThing())
    {
        sum_l = Identity(thing_l, sum_l);
        // A game may add a thing of another kind through the base's AddThing.
        if (thing_l->GetType() == SPRITE_T)
        {
            sum_l = OfSprite(static_cast<Sprite*>(thing_l), sum_l);
        }
    }
    sum_l = Word(soundsTag_c, sum_l);
    for (Thing* thing_l = sounds_p == nullptr ? nullptr : sounds_p->GetFristThing();
         thing_l != nullptr; thing_l = sounds_p->GetNextThing())
    {
        sum_l = Identity(thing_l, sum_l);
        if (thing_l->GetType() == SOUND_T)
        {
            sum_l = OfSound(static_cast<Sound*>(thing_l), sum_l);
        }
    }
    return Word(endTag_c, sum_l);
}

std::uint32_t StateChecksum::OfSprite(Sprite* sprite_p, std::uint32_t sum_p)
{
    sum_p = Flag(sprite_p->IsVisible(), sum_p);
    sum_p = Rectangle(sprite_p->GetSpriteRectangle(), sum_p);
    sum_p = Point(sprite_p->GetCenterPoint(), sum_p);
    sum_p = Float(sprite_p->GetAngle(), sum_p);
    sum_p = Floats(sprite_p->GetColor(), 4, sum_p);
    sum_p = Flag(sprite_p->GetTexture() != nullptr, sum_p);
    sum_p = Rectangle(sprite_p->GetTextureRectangle(), sum_p);
    return Flag(sprite_p->DrawHookDraws(), sum_p);
}

std::uint32_t StateChecksum::OfSound(Sound* sound_p, std::uint32_t sum_p)
{
    sum_p = Flag(sound_p->playing_m, sum_p);
    sum_p = Float(sound_p->GetGain(), sum_p);
    sum_p = Float(sound_p->GetPitch(), sum_p);
    sum_p = Floats(sound_p->GetSourcePosition(), 3, sum_p);
    return Floats(sound_p->GetSourceVelociety(), 3, sum_p);
}
