// Copies a sound file into an MP3 file with libsndfile, for the fuzzing's seeds.
// Usage: orrivane_fuzz_mp3_seed IN OUT.mp3
#include <sndfile.h>

#include <cstdio>
#include <vector>

int main(int argc_p, char** argv_p)
{
    if (argc_p != 3)
    {
        std::fprintf(stderr, "usage: %s IN OUT.mp3\n", argv_p[0]);
        return 2;
    }
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO inInfo_l{};
    SNDFILE* in_l = sf_open(argv_p[1], SFM_READ, &inInfo_l);
    if (in_l == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", argv_p[1], sf_strerror(nullptr));
        return 1;
    }
    SF_INFO outInfo_l{};
    // Samples are copied without resampling or mixing, so rate and channels must match the input.
    outInfo_l.samplerate = inInfo_l.samplerate;
    outInfo_l.channels = inInfo_l.channels;
    outInfo_l.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* out_l = sf_open(argv_p[2], SFM_WRITE, &outInfo_l);
    if (out_l == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", argv_p[2], sf_strerror(nullptr));
        sf_close(in_l);
        return 1;
    }
    // Room for 4096 frames of one sample per channel: 8192 shorts for stereo.
    std::vector<short> chunk_l(4096 * static_cast<std::size_t>(inInfo_l.channels));
    sf_count_t got_l = 0;
    // Counts are in frames; the last chunk may be short, so only got_l frames are written.
    while ((got_l = sf_readf_short(in_l, chunk_l.data(), 4096)) > 0)
    {
        sf_writef_short(out_l, chunk_l.data(), got_l);
    }
    sf_close(in_l);
    // Closing finishes the MP3, so its result decides the exit code.
    return sf_close(out_l) == 0 ? 0 : 1;
}
