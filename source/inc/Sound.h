// A sound that a game loads from a file and hands to the sound manager. LoadSound decodes a
// WAV, FLAC, OGG/Vorbis or MP3 file into one 16-bit OpenAL buffer, mono or stereo as the file
// is. OpenAL positions mono sounds only: a stereo sound plays as recorded, whatever its
// position and velocity. The position and velocity reach OpenAL when the manager assigns a
// source, and setting them later moves the source the sound has then. Loading needs the audio
// device to be open. Destroyed while the device is open, a sound stops and deletes its current
// source and then its buffer; sources it held before, and a buffer one of them still plays, stay
// until the device closes. The Thing hooks do nothing unless a game overrides them.
#ifndef ORRIVANE_SOUND_H
#define ORRIVANE_SOUND_H

#include "Thing.h"

#include <string>

class Sound : public Thing
{
public:
    Sound(int id_p);
    ~Sound();

    // On failure the sound keeps the buffer it had, and GetLoadError tells why.
    bool LoadSound(std::string file_p);
    // Why the last LoadSound failed; empty after a load that succeeded.
    std::string GetLoadError();

    float* GetSourcePosition();
    float* GetSourceVelociety();
    void SetSourcePosition(float x_p, float y_p, float z_p);
    // Spelled to pair with GetSourceVelociety.
    void SetSourceVelociety(float x_p, float y_p, float z_p);
    unsigned int GetSoundBuffer();
    void SetSoundSource(unsigned int source_p);
    unsigned int GetSoundSource();

    void Initialize() override;
    void Update() override;
    void Draw() override;
    void Destory() override;

private:
    // Two sounds must not share one buffer or source: the first destroyed would delete it.
    Sound(const Sound&);
    Sound& operator=(const Sound&);

    void SetSourceVector(float* vector_p, int parameter_p, float x_p, float y_p, float z_p);

    float sourcePosition_m[3];
    float sourceVelocity_m[3];
    unsigned int soundSource_m;
    unsigned int soundBuffer_m;
    std::string loadError_m;
};

#endif
