// A sound that a game loads from a file, or streams from one, and hands to the sound manager.
// LoadSound decodes a WAV, FLAC, OGG/Vorbis or MP3 file into one 16-bit OpenAL buffer, mono or
// stereo as the file is. The decoded samples stay in memory beside OpenAL's copy, so that a
// device opened after a loss can be given them again: a loaded sound costs its samples twice,
// 176,400 bytes a second of 44.1 kHz stereo each time (about 21 MB for a minute), half that for
// mono. Sounds that play the same samples share them (ShareSoundOf); long music is better
// streamed (StreamSound), which holds less than a second of it, whatever its length.
// OpenAL positions mono sounds only: a stereo sound plays as recorded, whatever its position
// and velocity. The position, velocity, gain and pitch reach OpenAL when the manager assigns a
// source, and setting them later changes the source the sound has then. Loading needs the
// audio device to be open, or a lost one to be awaited. A new load reaches the next source; the
// current one keeps what it plays. Destroyed while the device is open, a sound stops and
// deletes its current source and then the buffer, unless another sound still plays it; sources
// it held before, and a buffer one of them still plays, stay until the device closes. The
// Thing hooks do nothing unless a game overrides them.
#ifndef ORRIVANE_SOUND_H
#define ORRIVANE_SOUND_H

#include "Thing.h"

#include <cstddef>
#include <memory>
#include <string>

class SoundSamples;
class SoundStream;

class Sound : public Thing
{
public:
    // The sample rates a sound may have, in hertz; LoadSound and StreamSound refuse others.
    // OpenAL Soft 1.19 takes any rate from 1 Hz and resamples it to the device, whose rate is
    // 8 kHz at least, by a step of at most 255: up to 255 x 8 kHz, a sound plays as recorded on
    // every device.
    static constexpr long lowestRate_c = 1;
    static constexpr long highestRate_c = 255L * 8000;

    Sound(int id_p);
    ~Sound() override;

    // On failure the sound keeps what it had, and GetLoadError tells why.
    bool LoadSound(std::string file_p);
    // Plays the file, of any kind LoadSound reads, through a few buffers that the sound
    // manager's per-frame call refills: for music and other long sounds. A looping stream goes
    // back to its beginning without a gap. Damage found while it plays stops it, and the sound
    // manager's report says why. Like a load, the stream reaches the next source assigned.
    bool StreamSound(std::string file_p);
    // Plays the samples another sound has loaded, without decoding or keeping them again: for
    // several voices of one effect. Either sound may be destroyed or load anew; the other keeps
    // the samples. False when the other sound has no loaded samples (a streamed sound has
    // none), and GetLoadError tells why.
    bool ShareSoundOf(Sound* other_p);
    // Why the last LoadSound, StreamSound or ShareSoundOf failed; empty after one that succeeded.
    const std::string& GetLoadError();

    float* GetSourcePosition();
    float* GetSourceVelociety();
    void SetSourcePosition(float x_p, float y_p, float z_p);
    // Spelled to pair with GetSourceVelociety.
    void SetSourceVelociety(float x_p, float y_p, float z_p);
    // 1 plays as recorded, 0.5 at half the amplitude, 0 silently; a negative or infinite gain,
    // or not a number, is ignored. OpenAL Soft holds a source's gain at 1 at most.
    void SetGain(float gain_p);
    float GetGain();
    // 2 plays twice as fast, an octave higher; a pitch not above 0, or infinite, is ignored.
    void SetPitch(float pitch_p);
    float GetPitch();
    // 0 for a streamed sound, which plays through buffers of its own.
    unsigned int GetSoundBuffer();
    void SetSoundSource(unsigned int source_p);
    unsigned int GetSoundSource();
    // The bytes of samples the sound keeps in memory, OpenAL's copies included: a loaded sound's
    // samples twice over (shared with the sounds that share them), a streamed sound's queued
    // buffers and the one being decoded.
    std::size_t GetSampleBytes();

    void Initialize() override;
    void Update() override;
    void Draw() override;
    void Destory() override;

private:
    friend class SoundManager;
    // Reads whether the game has the sound playing, which OpenAL's source state cannot tell
    // the same in a replay: a sound ends when the device has played it, not at a frame.
    friend class StateChecksum;

    // Sharing is by ShareSoundOf: a copy's destruction would delete the other's source.
    Sound(const Sound&);
    Sound& operator=(const Sound&);

    void SetSourceVector(float* vector_p, int parameter_p, float x_p, float y_p, float z_p);
    void SetSourceFloat(int parameter_p, float value_p);
    bool HasLiveSource();
    bool CanLoad();
    void DropStream();

    // The sound manager's side.
    void ConfigureSource(unsigned int source_p, bool loop_p);
    void AwaitSource(bool loop_p);
    // Gives the current context the samples of a sound loaded for an older one.
    void Refresh();
    // Whether the sound was given a source that a lost device took with it.
    bool LostItsSource();
    bool LoopsAndWasPlaying();
    void StartPlaying();
    void PausePlaying();
    void RestartPlaying();
    void StopPlaying();

    float sourcePosition_m[3];
    float sourceVelocity_m[3];
    unsigned int soundSource_m;
    // The generation (OpenALState) of the source's name.
    unsigned int sourceGeneration_m;
    std::shared_ptr<SoundSamples> samples_m;
    // The samples of the current source's buffer, kept as long as the source may play them.
    std::shared_ptr<SoundSamples> sourceSamples_m;
    std::unique_ptr<SoundStream> stream_m;
    float gain_m;
    float pitch_m;
    // What the game asked for, kept for a device that comes back after a loss: the source's
    // looping, and whether it is meant to be playing (a lost device stops every source).
    bool sourced_m;
    bool looping_m;
    bool playing_m;
    std::string loadError_m;
};

#endif
