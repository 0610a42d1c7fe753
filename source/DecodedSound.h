// The samples of a sound file, decoded for one OpenAL buffer: 16-bit, interleaved as the file
// has them, mono or stereo. Private to the framework; the decoders fill it and Sound uploads it.
#ifndef ORRIVANE_DECODEDSOUND_H
#define ORRIVANE_DECODEDSOUND_H

#include <climits>
#include <string>
#include <vector>

struct DecodedSound
{
    int channels_m = 0;
    int rate_m = 0;
    std::vector<short> samples_m;

    // One OpenAL buffer takes at most INT_MAX bytes.
    static long long MaximumFrames(int channels_p)
    {
        return INT_MAX / (static_cast<long long>(sizeof(short)) * channels_p);
    }

    long long Frames() const { return static_cast<long long>(samples_m.size()) / channels_m; }

    // Room for the frames a file declares, taken before any is decoded. A damaged header may
    // declare more than memory holds: that is a refusal, not a failed program.
    bool Reserve(long long frames_p, const std::string& file_p, std::string& error_p)
    {
        if (frames_p > MaximumFrames(channels_m))
        {
            error_p = "'" + file_p + "' is too long for one sound buffer: it declares " +
                      std::to_string(frames_p) + " frames";
            return false;
        }
        try
        {
            samples_m.reserve(static_cast<std::size_t>(frames_p * channels_m));
        }
        catch (...)
        {
            error_p = "there is not enough memory for the " + std::to_string(frames_p) +
                      " frames that '" + file_p + "' declares";
            return false;
        }
        return true;
    }
};

#endif
