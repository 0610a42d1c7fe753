// The checksum of the framework's own state that a replay must reproduce, taken between
// frames: the sprites the sprite manager holds, in its order, with their identifiers,
// visibility, rectangles, centres, angles, colours, texture rectangles and whether each has a
// texture and a drawing Draw hook; then the sounds the sound manager holds with whether the
// game has each playing (started, and neither paused nor stopped since), its gain, pitch,
// position and velocity. Floats count by their bits. Nothing that differs from run to run of
// the same play (addresses, OpenAL names, the device's progress) counts.
//
// The managers are walked with GetFristThing/GetNextThing, whose cursor is the manager's own:
// Of must not be called during a walk, from a game hook or a view's Display, only between
// frames, where the loop runs none.
#ifndef ORRIVANE_STATECHECKSUM_H
#define ORRIVANE_STATECHECKSUM_H

#include <cstdint>

class Sound;
class SoundManager;
class Sprite;
class SpriteManager;

class StateChecksum
{
public:
    // Either manager may be null: it counts as holding nothing. Asks for no manager itself,
    // so it creates none.
    static std::uint32_t Of(SpriteManager* sprites_p, SoundManager* sounds_p);

private:
    static std::uint32_t OfSprite(Sprite* sprite_p, std::uint32_t sum_p);
    static std::uint32_t OfSound(Sound* sound_p, std::uint32_t sum_p);
};

#endif
