#include "SndfileStream.h"

#include "SndfileDecoder.h"
#include "SoundFile.h"
#include "SoundLibraries.h"

#include <algorithm>

SndfileStream::SndfileStream(const std::string& file_p)
    : file_m(file_p), handle_m(nullptr), info_m{}, position_m(0)
{
}

SndfileStream::~SndfileStream()
{
    if (handle_m != nullptr)
    {
        SoundLibraries::Sndfile().sf_close_m(handle_m);
    }
}

std::string SndfileStream::Named() const
{
    return "'" + file_m + "'";
}

bool SndfileStream::Open(std::string& error_p)
{
    if (!Start(error_p))
    {
        return false;
    }
    long long declared_l = SndfileDecoder::DeclaredFrames(handle_m, info_m);
    if (declared_l > info_m.frames)
    {
        error_p = Named() + " is truncated: its header declares " + std::to_string(declared_l) +
                  " frames, the file holds " + std::to_string(info_m.frames);
        return false;
    }
    if (!SndfileDecoder::WholeBlocks(file_m, handle_m, info_m, error_p))
    {
        return false;
    }
    if (info_m.frames <= 0)
    {
        error_p = Named() + " holds no samples";
        return false;
    }
    channels_m = info_m.channels;
    rate_m = info_m.samplerate;
    chunk_m.assign(static_cast<std::size_t>(chunkFrames_c * channels_m), 0.0f);
    return true;
}

bool SndfileStream::Start(std::string& error_p)
{
    std::string reason_l;
    if (!SoundLibraries::LoadSndfile(reason_l))
    {
        error_p = "cannot open " + Named() + ": " + reason_l;
        return false;
    }
    handle_m = SoundLibraries::Sndfile().sf_open_m(file_m.c_str(), SFM_READ, &info_m);
    if (handle_m == nullptr)
    {
        error_p = "cannot open " + Named() + ": " +
                  SndfileDecoder::Clause(SoundLibraries::Sndfile().sf_strerror_m(nullptr));
        return false;
    }
    if (info_m.channels != 1 && info_m.channels != 2)
    {
        error_p = Named() + " has " + std::to_string(info_m.channels) +
                  " channels; only mono and stereo sounds can be streamed";
        return false;
    }
    return SoundFile::PlayableRate(file_m, info_m.samplerate, error_p);
}

// libsndfile clears its error at every call, so each read is checked on its own.
long SndfileStream::Decode(short* samples_p, long frames_p, std::string& error_p)
{
    long done_l = 0;
    while (done_l < frames_p)
    {
        sf_count_t want_l = std::min<sf_count_t>(chunkFrames_c, frames_p - done_l);
        sf_count_t got_l =
            SoundLibraries::Sndfile().sf_readf_float_m(handle_m, chunk_m.data(), want_l);
        if (SoundLibraries::Sndfile().sf_error_m(handle_m) != SF_ERR_NO_ERROR)
        {
            error_p = Named() + " is damaged: " +
                      SndfileDecoder::Clause(SoundLibraries::Sndfile().sf_strerror_m(handle_m)) +
                      " after " + std::to_string(position_m) + " of its " +
                      std::to_string(info_m.frames) + " frames";
            return done_l;
        }
        const std::size_t count_l = static_cast<std::size_t>(got_l * channels_m);
        for (std::size_t sample_l = 0; sample_l < count_l; ++sample_l)
        {
            samples_p[done_l * channels_m + static_cast<long>(sample_l)] =
                SndfileDecoder::SixteenBits(chunk_m[sample_l]);
        }
        done_l += static_cast<long>(got_l);
        position_m += got_l;
        if (got_l < want_l)
        {
            break;
        }
    }
    if (done_l == 0 && position_m == 0)
    {
        // An MP3 file may not say its length: it is known empty only at its end.
        error_p = Named() + " holds no samples";
    }
    else if (done_l < frames_p && info_m.frames != SF_COUNT_MAX && position_m < info_m.frames)
    {
        error_p = Named() + " ends early: it held " + std::to_string(info_m.frames) +
                  " frames when it was opened, " + std::to_string(position_m) + " now";
    }
    return done_l;
}

// A file changed since it was opened may no longer fit the stream's buffers.
bool SndfileStream::Seek(std::string& error_p)
{
    const SF_INFO opened_l = info_m;
    SoundLibraries::Sndfile().sf_close_m(handle_m);
    handle_m = nullptr;
    position_m = 0;
    std::string fault_l;
    if (!Start(fault_l))
    {
        error_p = Named() + " cannot be read again from its beginning: " + fault_l;
        return false;
    }
    if (info_m.channels != opened_l.channels || info_m.samplerate != opened_l.samplerate ||
        info_m.frames != opened_l.frames)
    {
        error_p = Named() + " has changed since it was opened";
        return false;
    }
    return true;
}
