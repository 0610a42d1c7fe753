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

namespace
{
unsigned int LittleEndian(const std::string& bytes_p, std::size_t at_p, int count_p)
{
    unsigned int value_l = 0;
    for (int byte_l = count_p - 1; byte_l >= 0; --byte_l)
    {
        value_l = (value_l << 8) | static_cast<unsigned char>(bytes_p[at_p + byte_l]);
    }
    return value_l;
}
} // namespace

// The block size is the format chunk's block alignment; the data chunk comes last.
std::string CutIntoLastBlock(const std::string& wave_p, std::size_t into_p)
{
    const std::size_t format_l = wave_p.find("fmt ");
    const std::size_t data_l = wave_p.find("data");
    if (format_l == std::string::npos || data_l == std::string::npos)
    {
        return std::string();
    }
    const std::size_t block_l = LittleEndian(wave_p, format_l + 20, 2);
    const std::size_t end_l = data_l + 8 + LittleEndian(wave_p, data_l + 4, 4);
    if (block_l <= into_p || end_l != wave_p.size() || end_l < data_l + 8 + block_l)
    {
        return std::string();
    }
    return wave_p.substr(0, end_l - block_l + into_p);
}

void WriteWaveOfRate(const std::string& file_p, unsigned int rate_p)
{
    std::string bytes_l("RIFF\x34\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
    for (unsigned int field_l : {rate_p, rate_p * 2u})
    {
        for (int byte_l = 0; byte_l < 4; ++byte_l)
        {
            bytes_l += static_cast<char>((field_l >> (8 * byte_l)) & 0xFF);
        }
    }
    bytes_l += std::string("\x02\0\x10\0data\x10\0\0\0", 12);
    bytes_l += std::string(16, '\x01');
    WriteBytes(file_p, bytes_l);
}
