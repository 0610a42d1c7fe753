/*
 * Decodes a sound file into memory and makes an OpenAL buffer of it for each context that needs
 * one. Decode picks the decoder by what SoundFile finds, and Upload creates the buffer and notes
 * the context's generation beside it. Buffer and the destructor use the number only while that
 * generation is current.
 */
#include "SoundSamples.h"

#include "OpenALState.h"
#include "SndfileDecoder.h"
#include "SoundFile.h"
#include "VorbisDecoder.h"

#include <AL/al.h>

std::shared_ptr<SoundSamples> SoundSamples::Decode(const std::string& file_p, std::string& error_p)
{
    SoundFile::Kind kind_l = SoundFile::Examine(file_p, error_p);
    if (kind_l == SoundFile::Unreadable)
    {
        return nullptr;
    }
    DecodedSound decoded_l;
    bool decoded_ok_l = kind_l == SoundFile::Ogg
                            ? VorbisDecoder(file_p).Decode(decoded_l, error_p)
                            : SndfileDecoder(file_p).Decode(decoded_l, error_p);
    if (!decoded_ok_l)
    {
        return nullptr;
    }
    return std::make_shared<SoundSamples>(std::move(decoded_l));
}

SoundSamples::SoundSamples(DecodedSound&& decoded_p)
    : decoded_m(std::move(decoded_p)), buffer_m(0), generation_m(0)
{
}

// A buffer still attached to a source cannot be deleted; it stays until the device closes.
SoundSamples::~SoundSamples()
{
    if (buffer_m != 0 && OpenALState::IsCurrent(generation_m))
    {
        alDeleteBuffers(1, &buffer_m);
        // Clears a refusal to delete, so that the next caller does not take the error for its own.
        alGetError();
    }
}

bool SoundSamples::Upload(std::string& error_p)
{
    if (OpenALState::IsCurrent(generation_m) && buffer_m != 0)
    {
        return true;
    }
    alGetError();
    ALuint buffer_l = 0;
    alGenBuffers(1, &buffer_l);
    if (alGetError() != AL_NO_ERROR)
    {
        error_p = "OpenAL has no buffer to give";
        return false;
    }
    // Whatever is not mono is taken for stereo; SndfileDecoder lets only one or two channels
    // through.
    ALenum format_l = decoded_m.channels_m == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer_l, format_l, decoded_m.samples_m.data(), static_cast<ALsizei>(Bytes()),
                 decoded_m.rate_m);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer_l);
        alGetError();
        error_p = "OpenAL refused the samples";
        return false;
    }
    // The members change only after full success, so a failed upload is simply tried again at the
    // next call.
    buffer_m = buffer_l;
    generation_m = OpenALState::Generation();
    return true;
}

unsigned int SoundSamples::Buffer() const
{
    // After a device loss the old number could name another sound's buffer in the new context, so
    // 0 is given until the next upload.
    return OpenALState::IsCurrent(generation_m) ? buffer_m : 0;
}

std::size_t SoundSamples::Bytes() const
{
    // The samples of both channels are counted already: 1000 stereo frames are 2000 shorts, or
    // 4000 bytes.
    return decoded_m.samples_m.size() * sizeof(short);
}
