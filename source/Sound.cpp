#include "Sound.h"

#include "OpenALState.h"
#include "ProgramFile.h"
#include "SoundSamples.h"
#include "SoundStream.h"

#include <AL/al.h>

#include <cmath>

Sound::Sound(int id_p)
    : Thing(id_p, SOUND_T), sourcePosition_m{0.0f, 0.0f, 0.0f}, sourceVelocity_m{0.0f, 0.0f, 0.0f},
      soundSource_m(0), sourceGeneration_m(0), gain_m(1.0f), pitch_m(1.0f), sourced_m(false),
      looping_m(false), playing_m(false)
{
}

// The source goes first, so that the buffers it held can be deleted after it.
Sound::~Sound()
{
    if (HasLiveSource())
    {
        alSourceStop(soundSource_m);
        alDeleteSources(1, &soundSource_m);
    }
    stream_m.reset();
    samples_m.reset();
    // The samples the source was playing from, which can differ from samples_m after a later load.
    sourceSamples_m.reset();
    // An older source may still hold the buffer; that refusal is not the game's error.
    if (OpenALState::IsOpen())
    {
        alGetError();
    }
}

// While a lost device is awaited the samples are decoded and kept for the one that comes back.
bool Sound::CanLoad()
{
    if (!OpenALState::IsOpen() && !OpenALState::IsAwaited())
    {
        loadError_m = "no audio device is open";
        return false;
    }
    return true;
}

bool Sound::LoadSound(std::string file_p)
{
    if (!CanLoad())
    {
        return false;
    }
    const ProgramFile file_l(file_p);
    std::string error_l;
    std::shared_ptr<SoundSamples> samples_l = SoundSamples::Decode(file_l.Name(), error_l);
    if (!samples_l || (OpenALState::IsOpen() && !samples_l->Upload(error_l)))
    {
        loadError_m = file_l.Explain(error_l);
        return false;
    }
    DropStream();
    samples_m = samples_l;
    loadError_m.clear();
    return true;
}

bool Sound::StreamSound(std::string file_p)
{
    if (!CanLoad())
    {
        return false;
    }
    const ProgramFile file_l(file_p);
    std::string error_l;
    std::unique_ptr<SoundStream> stream_l = SoundStream::Open(file_l.Name(), GetID(), error_l);
    if (!stream_l)
    {
        loadError_m = file_l.Explain(error_l);
        return false;
    }
    DropStream();
    stream_m = std::move(stream_l);
    stream_m->SetLooping(looping_m);
    samples_m.reset();
    loadError_m.clear();
    return true;
}

bool Sound::ShareSoundOf(Sound* other_p)
{
    if (other_p == nullptr || other_p == this)
    {
        loadError_m = "there is no other sound to share the samples of";
        return false;
    }
    if (!other_p->samples_m)
    {
        loadError_m = "sound " + std::to_string(other_p->GetID()) +
                      (other_p->stream_m ? " is streamed: it has no samples to share"
                                         : " has no samples loaded to share");
        return false;
    }
    DropStream();
    // Both sounds now own the samples, so either may be destroyed or loaded anew without harm to
    // the other.
    samples_m = other_p->samples_m;
    loadError_m.clear();
    return true;
}

void Sound::DropStream()
{
    if (stream_m)
    {
        stream_m->Stop();
        stream_m.reset();
    }
}

const std::string& Sound::GetLoadError()
{
    return loadError_m;
}

float* Sound::GetSourcePosition()
{
    return sourcePosition_m;
}

float* Sound::GetSourceVelociety()
{
    return sourceVelocity_m;
}

// The generation is compared before OpenAL is asked: a new context may give out the same number
// again, and alIsSource would then vouch for a source of another sound.
bool Sound::HasLiveSource()
{
    return soundSource_m != 0 && OpenALState::IsCurrent(sourceGeneration_m) &&
           alIsSource(soundSource_m) == AL_TRUE;
}

// A sound that moves while it plays: its source follows at once.
void Sound::SetSourceVector(float* vector_p, int parameter_p, float x_p, float y_p, float z_p)
{
    // vector_p is one of this sound's own arrays, so the values outlast the lack of a source.
    vector_p[0] = x_p;
    vector_p[1] = y_p;
    vector_p[2] = z_p;
    if (HasLiveSource())
    {
        alSourcefv(soundSource_m, parameter_p, vector_p);
    }
}

void Sound::SetSourceFloat(int parameter_p, float value_p)
{
    if (HasLiveSource())
    {
        alSourcef(soundSource_m, parameter_p, value_p);
    }
}

void Sound::SetSourcePosition(float x_p, float y_p, float z_p)
{
    SetSourceVector(sourcePosition_m, AL_POSITION, x_p, y_p, z_p);
}

void Sound::SetSourceVelociety(float x_p, float y_p, float z_p)
{
    SetSourceVector(sourceVelocity_m, AL_VELOCITY, x_p, y_p, z_p);
}

void Sound::SetGain(float gain_p)
{
    // Zero is a valid gain, silence. A negative or non-finite value is ignored and the former gain
    // stays.
    if (!std::isfinite(gain_p) || gain_p < 0.0f)
    {
        return;
    }
    gain_m = gain_p;
    SetSourceFloat(AL_GAIN, gain_m);
}

float Sound::GetGain()
{
    return gain_m;
}

void Sound::SetPitch(float pitch_p)
{
    // Unlike the gain, a pitch must be above zero, as OpenAL requires.
    if (!std::isfinite(pitch_p) || pitch_p <= 0.0f)
    {
        return;
    }
    pitch_m = pitch_p;
    SetSourceFloat(AL_PITCH, pitch_m);
}

float Sound::GetPitch()
{
    return pitch_m;
}

// 0 for a streamed sound as well, since samples_m is empty then.
unsigned int Sound::GetSoundBuffer()
{
    return samples_m ? samples_m->Buffer() : 0;
}

void Sound::SetSoundSource(unsigned int source_p)
{
    soundSource_m = source_p;
    sourceGeneration_m = OpenALState::Generation();
}

unsigned int Sound::GetSoundSource()
{
    return soundSource_m;
}

std::size_t Sound::GetSampleBytes()
{
    if (stream_m)
    {
        return stream_m->HeldBytes();
    }
    if (!samples_m)
    {
        return 0;
    }
    // Counts the samples twice once OpenAL has its copy: 88200 bytes kept here make 176400 with a
    // buffer in the current context.
    return samples_m->Bytes() * (samples_m->Buffer() != 0 ? 2 : 1);
}

// A stream loops by going back to its beginning itself: its source must not loop its queue.
void Sound::ConfigureSource(unsigned int source_p, bool loop_p)
{
    // For a stream this is buffer 0, which leaves the source empty and ready for a queue.
    alSourcei(source_p, AL_BUFFER, static_cast<ALint>(GetSoundBuffer()));
    alSourcef(source_p, AL_PITCH, pitch_m);
    alSourcef(source_p, AL_GAIN, gain_m);
    alSourcefv(source_p, AL_POSITION, sourcePosition_m);
    alSourcefv(source_p, AL_VELOCITY, sourceVelocity_m);
    alSourcei(source_p, AL_LOOPING, loop_p && !stream_m ? AL_TRUE : AL_FALSE);
    // Holds on to the samples whose buffer was just attached, because OpenAL refuses to delete a
    // buffer that a source still uses.
    sourceSamples_m = samples_m;
    SetSoundSource(source_p);
    AwaitSource(loop_p);
}

// Also called alone while a device is awaited. sourceGeneration_m stays as it is then, so
// LostItsSource sees a source that was asked for but is not in the current context.
void Sound::AwaitSource(bool loop_p)
{
    sourced_m = true;
    looping_m = loop_p;
    if (stream_m)
    {
        stream_m->SetLooping(loop_p);
    }
}

void Sound::Refresh()
{
    std::string error_l;
    if (samples_m && OpenALState::IsOpen())
    {
        // The reason for a failure is dropped; Buffer then gives 0 and the sound is silent, but
        // its samples are kept for another try.
        samples_m->Upload(error_l);
    }
}

bool Sound::LostItsSource()
{
    return sourced_m && !OpenALState::IsCurrent(sourceGeneration_m);
}

// playing_m is not cleared when a sound runs out, so it proves only for a looping sound that it
// was still being heard.
bool Sound::LoopsAndWasPlaying()
{
    return looping_m && playing_m;
}

void Sound::StartPlaying()
{
    // Set before OpenAL is involved, so the wish to play is remembered even without a device.
    playing_m = true;
    if (stream_m)
    {
        stream_m->Play(soundSource_m);
        return;
    }
    alSourcePlay(soundSource_m);
}

void Sound::PausePlaying()
{
    playing_m = false;
    if (stream_m)
    {
        stream_m->Pause();
        return;
    }
    alSourcePause(soundSource_m);
}

void Sound::RestartPlaying()
{
    playing_m = true;
    if (stream_m)
    {
        stream_m->Stop();
        stream_m->Play(soundSource_m);
        return;
    }
    // Stopped first because alSourcePlay on a paused source would go on from where it paused.
    alSourceStop(soundSource_m);
    alSourcePlay(soundSource_m);
}

void Sound::StopPlaying()
{
    playing_m = false;
    if (stream_m)
    {
        stream_m->Stop();
        return;
    }
    alSourceStop(soundSource_m);
}

void Sound::Initialize() {}

void Sound::Update() {}

void Sound::Draw() {}

void Sound::Destory() {}
