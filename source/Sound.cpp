#include "Sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <climits>
#include <vector>

namespace
{
// Decodes the whole file as 16-bit samples, interleaved as the file is. The header's frame
// count is not trusted for the allocation: a damaged file may claim any length.
bool ReadSamples(SNDFILE* file_p, const SF_INFO& info_p, std::vector<short>& samples_p,
                 std::string& error_p)
{
    const sf_count_t chunkFrames_l = 4096;
    const sf_count_t maximumSamples_l = INT_MAX / static_cast<sf_count_t>(sizeof(short));
    sf_count_t framesRead_l = 0;
    std::vector<short> chunk_l(static_cast<std::size_t>(chunkFrames_l * info_p.channels));
    for (;;)
    {
        sf_count_t got_l = sf_readf_short(file_p, chunk_l.data(), chunkFrames_l);
        if (got_l <= 0)
        {
            break;
        }
        if ((framesRead_l + got_l) * info_p.channels > maximumSamples_l)
        {
            error_p = "the sound is too long for one buffer";
            return false;
        }
        samples_p.insert(samples_p.end(), chunk_l.begin(),
                         chunk_l.begin() + static_cast<std::ptrdiff_t>(got_l * info_p.channels));
        framesRead_l += got_l;
    }
    if (sf_error(file_p) != SF_ERR_NO_ERROR)
    {
        error_p = std::string("the file cannot be decoded: ") + sf_strerror(file_p);
        return false;
    }
    if (framesRead_l == 0)
    {
        error_p = "the file holds no samples";
        return false;
    }
    if (framesRead_l < info_p.frames)
    {
        error_p = "the file ends before its last sample";
        return false;
    }
    return true;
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
    SF_INFO info_l{};
    SNDFILE* file_l = sf_open(file_p.c_str(), SFM_READ, &info_l);
    if (file_l == nullptr)
    {
        loadError_m = "cannot open " + file_p + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info_l.channels != 1 && info_l.channels != 2)
    {
        sf_close(file_l);
        loadError_m = "only mono and stereo sounds can be loaded";
        return false;
    }
    // Floating-point files may hold values beyond full scale; they are clipped, not wrapped.
    sf_command(file_l, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<short> samples_l;
    std::string error_l;
    bool decoded_l = ReadSamples(file_l, info_l, samples_l, error_l);
    sf_close(file_l);
    if (!decoded_l)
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
    ALenum format_l = info_l.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer_l, format_l, samples_l.data(),
                 static_cast<ALsizei>(samples_l.size() * sizeof(short)), info_l.samplerate);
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
