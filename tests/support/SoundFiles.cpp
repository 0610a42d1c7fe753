#include "SoundFiles.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>

long long WriteTone(const std::string& file_p, const ToneFile& kind_p,
                    const std::vector<ToneSegment>& segments_p)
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
    std::vector<float> samples_l;
    long long frame_l = 0;
    for (const ToneSegment& segment_l : segments_p)
    {
        long long frames_l = std::llround(segment_l.seconds_m * kind_p.rate_m);
        for (long long i_l = 0; i_l < frames_l; ++i_l, ++frame_l)
        {
            double phase_l = 2.0 * M_PI * 440.0 * static_cast<double>(frame_l) / kind_p.rate_m;
            float value_l = segment_l.amplitude_m * static_cast<float>(std::sin(phase_l));
            for (int channel_l = 0; channel_l < kind_p.channels_m; ++channel_l)
            {
                samples_l.push_back(value_l * kind_p.channelGains_m[channel_l]);
            }
        }
    }
    sf_count_t written_l = sf_writef_float(file_l, samples_l.data(), frame_l);
    sf_close(file_l);
    return written_l == frame_l ? frame_l : -1;
}

std::string WriteMonoTone(const std::string& file_p, double seconds_p, float amplitude_p)
{
    WriteTone(file_p, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
              {{seconds_p, amplitude_p}});
    return file_p;
}

void WriteBytes(const std::string& file_p, const std::string& bytes_p)
{
    std::ofstream file_l(file_p, std::ios_base::binary | std::ios_base::trunc);
    file_l << bytes_p;
}
