/*
 * Hands out a file's samples as 16-bit pieces, so that a long sound need not be held in memory
 * whole. Open has to succeed before Decode or Seek is called, for both use the handle unchecked.
 * Open makes the same checks on channels and length as SndfileDecoder and borrows its
 * DeclaredFrames and Clause. position_m counts the frames delivered since the beginning, and
 * Decode measures an early end against it.
 */
#include "SndfileStream.h"

#include "SndfileDecoder.h"

SndfileStream::SndfileStream(const std::string& file_p)
    : file_m(file_p), handle_m(nullptr), info_m{}, position_m(0)
{
}

SndfileStream::~SndfileStream()
{
    if (handle_m != nullptr)
    {
        sf_close(handle_m);
    }
}

std::string SndfileStream::Named() const
{
    return "'" + file_m + "'";
}

// Floating-point files are scaled to 16 bits as every other encoding is.
bool SndfileStream::Open(std::string& error_p)
{
    handle_m = sf_open(file_m.c_str(), SFM_READ, &info_m);
    if (handle_m == nullptr)
    {
        error_p = "cannot open " + Named() + ": " + SndfileDecoder::Clause(sf_strerror(nullptr));
        return false;
    }
    if (info_m.channels != 1 && info_m.channels != 2)
    {
        error_p = Named() + " has " + std::to_string(info_m.channels) +
                  " channels; only mono and stereo sounds can be streamed";
        return false;
    }
    long long declared_l = SndfileDecoder::DeclaredFrames(handle_m, info_m);
    if (declared_l > info_m.frames)
    {
        error_p = Named() + " is truncated: its header declares " + std::to_string(declared_l) +
                  " frames, the file holds " + std::to_string(info_m.frames);
        return false;
    }
    // A length libsndfile does not know is SF_COUNT_MAX, which is positive and passes.
    if (info_m.frames <= 0)
    {
        error_p = Named() + " holds no samples";
        return false;
    }
    channels_m = info_m.channels;
    rate_m = info_m.samplerate;
    // Without this libsndfile would turn floating-point samples into shorts unscaled, and values
    // between -1.0 and 1.0 would come out as near silence.
    sf_command(handle_m, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    return true;
}

// Returns the frames written, 0 at the end or on damage; only error_p tells those two apart.
// samples_p needs room for frames_p times the channels.
long SndfileStream::Decode(short* samples_p, long frames_p, std::string& error_p)
{
    sf_count_t got_l = sf_readf_short(handle_m, samples_p, frames_p);
    if (sf_error(handle_m) != SF_ERR_NO_ERROR)
    {
        error_p = Named() + " is damaged: " + SndfileDecoder::Clause(sf_strerror(handle_m)) +
                  " after " + std::to_string(position_m) + " of its " +
                  std::to_string(info_m.frames) + " frames";
        return 0;
    }
    position_m += got_l;
    // A short read is normal at the end. With 10000 frames read 4096 at a time, the third read
    // gives 1808 and position_m reaches 10000: no error. Had it given 800, position_m would be
    // 8992 and the reason is set, while the 800 frames are still returned.
    if (got_l < frames_p && info_m.frames != SF_COUNT_MAX && position_m < info_m.frames)
    {
        error_p = Named() + " ends early: it held " + std::to_string(info_m.frames) +
                  " frames when it was opened, " + std::to_string(position_m) + " now";
    }
    return static_cast<long>(got_l);
}

bool SndfileStream::Seek(std::string& error_p)
{
    // sf_seek returns the new position, or -1 on failure, so only 0 means the beginning was
    // reached.
    if (sf_seek(handle_m, 0, SEEK_SET) != 0)
    {
        error_p = Named() + " cannot be read again from its beginning: " +
                  SndfileDecoder::Clause(sf_strerror(handle_m));
        return false;
    }
    // Each pass counts from zero; otherwise position_m would run past info_m.frames on a second
    // pass and an early end would go unnoticed.
    position_m = 0;
    return true;
}
