// Measures a recording of raw 16-bit little-endian stereo at 44.1 kHz, as parec writes it:
// prints its length, the seconds of sound in it, the silence before the sound began, the
// longest silence inside it and the tone's frequency.
// Usage: sound-seconds FILE
#include "RenderedSound.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sound-seconds FILE\n");
        return 2;
    }
    std::ifstream file_l(argv[1], std::ios_base::binary);
    std::string bytes_l((std::istreambuf_iterator<char>(file_l)), std::istreambuf_iterator<char>());
    std::vector<float> samples_l;
    for (std::size_t at_l = 0; at_l + 1 < bytes_l.size(); at_l += 2)
    {
        auto low_l = static_cast<unsigned char>(bytes_l[at_l]);
        auto high_l = static_cast<unsigned char>(bytes_l[at_l + 1]);
        auto value_l = static_cast<short>(static_cast<unsigned short>(low_l | (high_l << 8)));
        samples_l.push_back(static_cast<float>(value_l) / 32768.0f);
    }
    samples_l.resize(samples_l.size() - samples_l.size() % 2);
    RenderedSound sound_l(samples_l, 2, 44100);
    const float heard_l = 0.01f;
    std::vector<RenderedSound::Part> parts_l = sound_l.Parts(heard_l);
    double frequency_l = 0.0;
    if (!parts_l.empty())
    {
        RenderedSound::Part longest_l = parts_l.front();
        for (const RenderedSound::Part& part_l : parts_l)
        {
            longest_l = part_l.Seconds() > longest_l.Seconds() ? part_l : longest_l;
        }
        frequency_l = sound_l.Frequency(longest_l, 0);
    }
    std::printf("%.2f %.2f %.2f %.2f %.0f\n", sound_l.Seconds(), sound_l.SecondsAbove(heard_l),
                sound_l.SilenceAtTheStart(heard_l),
                sound_l.LongestSilenceBetweenHeardParts(heard_l), frequency_l);
    return 0;
}
