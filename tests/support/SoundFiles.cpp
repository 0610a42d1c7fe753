/*
 * Synthesises sine tones in memory and writes them through libsndfile in whatever format is asked
 * for. The tone writers share one routine, which generates frames, passes them on in blocks and
 * compares what was accepted with what was generated. Plain bytes can be written too, without any
 * sound format around them.
 */
#include "SoundFiles.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>

namespace
{
// Written a second at a time, so that a tone of ten minutes takes little memory.
long long Write(const std::string& file_p, const ToneFile& kind_p,
                const std::vector<ToneSegment>& segments_p, double frequency_p, bool quickest_p)
{
    SF_INFO info_l{};
    info_l.samplerate = kind_p.rate_m;
    info_l.channels = kind_p.channels_m;
    info_l.format = kind_p.format_m;
    SNDFILE* file_l = sf_open(file_p.c_str(), SFM_WRITE, &info_l);
    if (file_l == nullptr)
    {
        return -1;
    }
    // Only Vorbis gets the setting, and before the first samples are written, when the encoder can
    // still take it.
    if (quickest_p && (kind_p.format_m & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS)
    {
        double quality_l = 0.0;
        sf_command(file_l, SFC_SET_VBR_ENCODING_QUALITY, &quality_l, sizeof quality_l);
    }
    std::vector<float> samples_l;
    long long frame_l = 0;
    long long written_l = 0;
    // The library counts frames, the buffer holds samples: 88200 stereo samples are 44100 frames.
    auto flush_l = [&] {
        written_l += sf_writef_float(file_l, samples_l.data(),
                                     static_cast<sf_count_t>(samples_l.size()) / kind_p.channels_m);
        samples_l.clear();
    };
    for (const ToneSegment& segment_l : segments_p)
    {
        long long frames_l = std::llround(segment_l.seconds_m * kind_p.rate_m);
        // frame_l runs on across segments, so the sine keeps its phase and only the loudness
        // changes at a boundary, without a jump back to phase 0.
        for (long long i_l = 0; i_l < frames_l; ++i_l, ++frame_l)
        {
            double phase_l =
                2.0 * M_PI * frequency_p * static_cast<double>(frame_l) / kind_p.rate_m;
            float value_l = segment_l.amplitude_m * static_cast<float>(std::sin(phase_l));
            for (int channel_l = 0; channel_l < kind_p.channels_m; ++channel_l)
            {
                // channelGains_m must hold a factor for each channel.
                samples_l.push_back(value_l * kind_p.channelGains_m[channel_l]);
            }
            if (samples_l.size() >= static_cast<std::size_t>(kind_p.rate_m * kind_p.channels_m))
            {
                flush_l();
            }
        }
    }
    // Writes what is left of the last second, before the file is closed.
    flush_l();
    sf_close(file_l);
    // A short write anywhere leaves the two counts apart and is reported as -1.
    return written_l == frame_l ? frame_l : -1;
}
} // namespace

long long WriteTone(const std::string& file_p, const ToneFile& kind_p,
                    const std::vector<ToneSegment>& segments_p, double frequency_p)
{
    return Write(file_p, kind_p, segments_p, frequency_p, false);
}

long long WriteLongTone(const std::string& file_p, const ToneFile& kind_p, double seconds_p,
                        float amplitude_p)
{
    return Write(file_p, kind_p, {{seconds_p, amplitude_p}}, 440.0, true);
}

// Returns the path it was given, so that a call can stand where a file name is expected; the
// result of the write is not passed on.
std::string WriteMonoTone(const std::string& file_p, double seconds_p, float amplitude_p)
{
    WriteTone(file_p, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
              {{seconds_p, amplitude_p}});
    return file_p;
}

void WriteBytes(const std::string& file_p, const std::string& bytes_p)
{
    // Binary mode keeps line endings as given, and a string is written by its length, so zero
    // bytes go out too.
    std::ofstream file_l(file_p, std::ios_base::binary | std::ios_base::trunc);
    file_l << bytes_p;
}
