#include "StateChecksum.h"

#include "Crc32.h"
#include "MathQRV.h"
#include "Sound.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "SpriteManager.h"

#include <cstddef>
#include <cstring>

namespace
{
// The sprites, the sounds and the end each begin with a tag, so that no two states run
// together into one sum; summed as little-endian words, their bytes spell the names.
constexpr std::uint32_t spritesTag_c = 0x54525053; // "SPRT"
constexpr std::uint32_t soundsTag_c = 0x444E4F53;  // "SOND"
constexpr std::uint32_t endTag_c = 0x21444E45;     // "END!"

// What one thing adds, gathered as little-endian words whatever the machine's order, and
// summed in one call.
class Words
{
public:
    explicit Words(std::uint32_t sum_p) : sum_m(sum_p) {}

    Words& Add(std::uint32_t word_p)
    {
        for (int shift_l = 0; shift_l < 32; shift_l += 8)
        {
            bytes_m[count_m++] = static_cast<unsigned char>(word_p >> shift_l);
        }
        return *this;
    }
    Words& Add(bool flag_p) { return Add(flag_p ? 1u : 0u); }
    Words& Add(float value_p)
    {
        std::uint32_t bits_l = 0;
        std::memcpy(&bits_l, &value_p, sizeof bits_l);
        return Add(bits_l);
    }
    Words& Add(const float* values_p, int count_p)
    {
        for (int i_l = 0; i_l < count_p; ++i_l)
        {
            Add(values_p[i_l]);
        }
        return *this;
    }
    Words& Add(const PointQRV& point_p)
    {
        return Add(point_p.xCor_m).Add(point_p.yCor_m).Add(point_p.zCor_m);
    }
    Words& Add(const RectangleQRV& rectangle_p)
    {
        return Add(rectangle_p.topLeft_m).Add(rectangle_p.lowerRight_m);
    }
    Words& Add(Thing* thing_p)
    {
        Add(static_cast<std::uint32_t>(thing_p->GetID()));
        return Add(static_cast<std::uint32_t>(thing_p->GetType()));
    }

    std::uint32_t Sum() const { return Crc32::Of(bytes_m, count_m, sum_m); }

private:
    std::uint32_t sum_m;
    // A sprite's words, the most any thing adds, with room to spare.
    unsigned char bytes_m[64 * 4];
    std::size_t count_m = 0;
};
} // namespace

std::uint32_t StateChecksum::Of(SpriteManager* sprites_p, SoundManager* sounds_p)
{
    std::uint32_t sum_l = Words(0).Add(spritesTag_c).Sum();
    for (Thing* thing_l = sprites_p == nullptr ? nullptr : sprites_p->GetFristThing();
         thing_l != nullptr; thing_l = sprites_p->GetNextThing())
    {
        // A game may add a thing of another kind through the base's AddThing.
        sum_l = thing_l->GetType() == SPRITE_T ? OfSprite(static_cast<Sprite*>(thing_l), sum_l)
                                               : Words(sum_l).Add(thing_l).Sum();
    }
    sum_l = Words(sum_l).Add(soundsTag_c).Sum();
    for (Thing* thing_l = sounds_p == nullptr ? nullptr : sounds_p->GetFristThing();
         thing_l != nullptr; thing_l = sounds_p->GetNextThing())
    {
        sum_l = thing_l->GetType() == SOUND_T ? OfSound(static_cast<Sound*>(thing_l), sum_l)
                                              : Words(sum_l).Add(thing_l).Sum();
    }
    return Words(sum_l).Add(endTag_c).Sum();
}

std::uint32_t StateChecksum::OfSprite(Sprite* sprite_p, std::uint32_t sum_p)
{
    Words words_l(sum_p);
    words_l.Add(static_cast<Thing*>(sprite_p)).Add(sprite_p->IsVisible());
    words_l.Add(sprite_p->GetSpriteRectangle()).Add(sprite_p->GetCenterPoint());
    words_l.Add(sprite_p->GetAngle()).Add(sprite_p->GetColor(), 4);
    words_l.Add(sprite_p->GetTexture() != nullptr).Add(sprite_p->GetTextureRectangle());
    return words_l.Add(sprite_p->DrawHookDraws()).Sum();
}

std::uint32_t StateChecksum::OfSound(Sound* sound_p, std::uint32_t sum_p)
{
    Words words_l(sum_p);
    words_l.Add(static_cast<Thing*>(sound_p)).Add(sound_p->playing_m);
    words_l.Add(sound_p->GetGain()).Add(sound_p->GetPitch());
    words_l.Add(sound_p->GetSourcePosition(), 3).Add(sound_p->GetSourceVelociety(), 3);
    return words_l.Sum();
}
