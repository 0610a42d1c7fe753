// Sound files for the sound tests, written with libsndfile: a tone (440 Hz unless asked) made of
// segments of different loudness, so that the rendered output shows which part of a sound was
// playing.
#ifndef ORRIVANE_TESTS_SOUNDFILES_H
#define ORRIVANE_TESTS_SOUNDFILES_H

#include <cstddef>
#include <string>
#include <vector>

struct ToneSegment
{
    double seconds_m;
    float amplitude_m;
};

struct ToneFile
{
    int format_m;   // libsndfile major and minor format
    int channels_m; // 1 or 2
    int rate_m;
    // The amplitude factor of each channel.
    std::vector<float> channelGains_m;
};

// The number of frames written, or -1 when the file could not be written.
long long WriteTone(const std::string& file_p, const ToneFile& kind_p,
                    const std::vector<ToneSegment>& segments_p, double frequency_p = 440.0);

// A tone of minutes, encoded as quickly as the format allows (Ogg Vorbis at its lowest quality).
long long WriteLongTone(const std::string& file_p, const ToneFile& kind_p, double seconds_p,
                        float amplitude_p);

// A short mono 16-bit WAV tone of the given length at 44.1 kHz.
std::string WriteMonoTone(const std::string& file_p, double seconds_p, float amplitude_p);

void WriteBytes(const std::string& file_p, const std::string& bytes_p);

// The bytes of a WAV file of blocks (IMA ADPCM) cut the given number of bytes into its last
// block; empty when the file has no whole last block to cut.
std::string CutIntoLastBlock(const std::string& wave_p, std::size_t into_p);

// Writes an 8-frame mono 16-bit WAV file whose header declares the given sample rate.
void WriteWaveOfRate(const std::string& file_p, unsigned int rate_p);

#endif
