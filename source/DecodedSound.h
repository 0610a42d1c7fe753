// The samples of a sound file, decoded for one OpenAL buffer: 16-bit, interleaved as the file
// has them, mono or stereo. Private to the framework; the decoders fill it and Sound uploads it.
#ifndef ORRIVANE_DECODEDSOUND_H
#define ORRIVANE_DECODEDSOUND_H

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

struct DecodedSound
{
    int channels_m = 0;
    int rate_m = 0;
    // The whole sound, made by Finish.
    std::vector<short> samples_m;

    // One OpenAL buffer takes at most INT_MAX bytes.
    static long long MaximumFrames(int channels_p)
    {
        return INT_MAX / (static_cast<long long>(sizeof(short)) * channels_p);
    }

    long long Frames() const { return sampleCount_m / channels_m; }

    // Refuses a declared length no buffer could take. Nothing is taken for it: a damaged
    // header may declare any length, so the samples are gathered as they are decoded.
    bool Reserve(long long frames_p, const std::string& file_p, std::string& error_p)
    {
        if (frames_p > MaximumFrames(channels_m))
        {
            error_p = "'" + file_p + "' is too long for one sound buffer: it declares " +
                      std::to_string(frames_p) + " frames";
            return false;
        }
        return true;
    }

    // Blocks of a fixed size, copied into one buffer once at the end: a load holds at most
    // twice its samples and a block, whatever the file declares.
    void Append(const short* samples_p, std::size_t count_p)
    {
        while (count_p > 0)
        {
            if (blocks_m.empty() || blocks_m.back().size() == blockSamples_c)
            {
                blocks_m.emplace_back();
                blocks_m.back().reserve(blockSamples_c);
            }
            std::vector<short>& block_l = blocks_m.back();
            std::size_t taken_l = std::min(count_p, blockSamples_c - block_l.size());
            block_l.insert(block_l.end(), samples_p, samples_p + taken_l);
            samples_p += taken_l;
            count_p -= taken_l;
            sampleCount_m += static_cast<long long>(taken_l);
        }
    }

    bool Finish(const std::string& file_p, std::string& error_p)
    {
        try
        {
            samples_m.reserve(static_cast<std::size_t>(sampleCount_m));
        }
        catch (...)
        {
            error_p = "there is not enough memory for the " + std::to_string(Frames()) +
                      " frames of '" + file_p + "'";
            return false;
        }
        for (std::vector<short>& block_l : blocks_m)
        {
            samples_m.insert(samples_m.end(), block_l.begin(), block_l.end());
            std::vector<short>().swap(block_l);
        }
        blocks_m.clear();
        return true;
    }

private:
    static constexpr std::size_t blockSamples_c = 1 << 20;
    std::vector<std::vector<short>> blocks_m;
    long long sampleCount_m = 0;
};

#endif
