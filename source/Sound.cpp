#include "Sound.h"

#include "DecodedSound.h"
#include "SndfileDecoder.h"
#include "VorbisDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// An Ogg file is known by the capture pattern that begins its first page, whatever its name.
bool IsOgg(const std::string& file_p)
{
    std::ifstream file_l(file_p, std::ios_base::binary);
    char pattern_l[4] = {};
    return file_l.read(pattern_l, sizeof pattern_l) &&
           std::memcmp(pattern_l, "OggS", sizeof pattern_l) == 0;
}

bool DecodeFile(const std::string& file_p, DecodedSound& sound_p, std::string& error_p)
{
    std::error_code error_l;
    if (std::filesystem::is_directory(file_p, error_l))
    {
        error_p = "'" + file_p + "' is a folder, not a sound file";
        return false;
    }
    if (std::filesystem::is_regular_file(file_p, error_l) &&
        std::filesystem::file_size(file_p, error_l) == 0)
    {
        error_p = "'" + file_p + "' is empty";
        return false;
    }
    if (IsOgg(file_p))
    {
        return VorbisDecoder(file_p).Decode(sound_p, error_p);
    }
    return SndfileDecoder(file_p).Decode(sound_p, error_p);
}
} // namespace

Sound::Sound(int id_p)
    : Thing(id_p, SOUND_T), sourcePosition_m{0.0f, 0.0f, 0.0f}, sourceVelocity_m{0.0f, 0.0f, 0.0f},
      soundSource_m(0), soundBuffer_m(0)
{
}

// The names are checked first: the sound may never have been loaded or given a source.
Sound::~Sound()
{
    if (alcGetCurrentContext() == nullptr)
    {
        return;
    }
    if (soundSource_m != 0 && alIsSource(soundSource_m) == AL_TRUE)
    {
        alSourceStop(soundSource_m);
        alDeleteSources(1, &soundSource_m);
    }
    if (soundBuffer_m != 0 && alIsBuffer(soundBuffer_m) == AL_TRUE)
    {
        alDeleteBuffers(1, &soundBuffer_m);
    }
    // An older source may still hold the buffer; that refusal is not the game's error.
    alGetError();
}

bool Sound::LoadSound(std::string file_p)
{
    if (alcGetCurrentContext() == nullptr)
    {
        loadError_m = "no audio device is open";
        return false;
    }
    DecodedSound decoded_l;
    std::string error_l;
    if (!DecodeFile(file_p, decoded_l, error_l))
    {
        loadError_m = error_l;
        return false;
    }

    alGetError();
    ALuint buffer_l = 0;
    alGenBuffers(1, &buffer_l);
    if (alGetError() != AL_NO_ERROR)
    {
        loadError_m = "OpenAL has no buffer to give";
        return false;
    }
    ALenum format_l = decoded_l.channels_m == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer_l, format_l, decoded_l.samples_m.data(),
                 static_cast<ALsizei>(decoded_l.samples_m.size() * sizeof(short)),
                 decoded_l.rate_m);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer_l);
        alGetError();
        loadError_m = "OpenAL refused the samples";
        return false;
    }
    // A buffer still attached to a source cannot be deleted; it stays until the device closes.
    if (soundBuffer_m != 0)
    {
        alDeleteBuffers(1, &soundBuffer_m);
        alGetError();
    }
    soundBuffer_m = buffer_l;
    loadError_m.clear();
    return true;
}

std::string Sound::GetLoadError()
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

// A sound that moves while it plays: its source follows at once.
void Sound::SetSourceVector(float* vector_p, int parameter_p, float x_p, float y_p, float z_p)
{
    vector_p[0] = x_p;
    vector_p[1] = y_p;
    vector_p[2] = z_p;
    if (soundSource_m != 0 && alcGetCurrentContext() != nullptr && alIsSource(soundSource_m))
    {
        alSourcefv(soundSource_m, parameter_p, vector_p);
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

unsigned int Sound::GetSoundBuffer()
{
    return soundBuffer_m;
}

void Sound::SetSoundSource(unsigned int source_p)
{
    soundSource_m = source_p;
}

unsigned int Sound::GetSoundSource()
{
    return soundSource_m;
}

void Sound::Initialize() {}

void Sound::Update() {}

void Sound::Draw() {}

void Sound::Destory() {}
