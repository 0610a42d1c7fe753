// What OpenAL wrote, read back and measured in windows (10 ms unless asked): how long a level
// was reached, how often it began, the longest silence inside the heard part, and, over a
// stretch of it, the loudness (RMS) and the frequency of a tone.
#ifndef ORRIVANE_TESTS_RENDEREDSOUND_H
#define ORRIVANE_TESTS_RENDEREDSOUND_H

#include <string>
#include <vector>

class RenderedSound
{
public:
    // A file OpenAL's wave backend wrote.
    explicit RenderedSound(const std::string& file_p, double windowSeconds_p = 0.01);
    // Interleaved samples at full scale 1.
    RenderedSound(std::vector<float> samples_p, int channels_p, int rate_p,
                  double windowSeconds_p = 0.01);

    bool IsRead() const { return channels_m > 0 && !peaks_m.empty(); }
    int Channels() const { return channels_m; }
    int Rate() const { return rate_m; }
    double Seconds() const { return static_cast<double>(peaks_m.size()) * windowSeconds_m; }

    // channel_p -1 takes the loudest channel of each window.
    double SecondsAbove(float level_p, int channel_p = -1) const;
    int Onsets(float level_p) const;
    double LongestSilenceBetweenHeardParts(float level_p) const;
    // Seconds of silence after the last window above the level, to the end of the file.
    double SilenceAtTheEnd(float level_p) const;
    // Seconds from the beginning to the first window above the level.
    double SilenceAtTheStart(float level_p) const;

    // The heard parts, each from its first window above the level to its last, in seconds.
    struct Part
    {
        double start_m;
        double end_m;
        double Seconds() const { return end_m - start_m; }
    };
    std::vector<Part> Parts(float level_p) const;
    // Over the middle of a part (a tenth of it left out at each end), so that the ramps
    // OpenAL puts at a start and a stop do not count.
    double Rms(const Part& part_p, int channel_p) const;
    // Of a tone, in Hz.
    double Frequency(const Part& part_p, int channel_p) const;

    // The measures above, for the message of a failed expectation.
    std::string Describe(float heard_p, float loud_p) const;

private:
    void Measure();
    float Peak(std::size_t window_p, int channel_p) const;
    // The frames of the middle of a part.
    void Middle(const Part& part_p, std::size_t& from_p, std::size_t& to_p) const;

    double windowSeconds_m;
    int channels_m = 0;
    int rate_m = 0;
    std::vector<float> samples_m;
    // Per window, the peak magnitude of each channel.
    std::vector<std::vector<float>> peaks_m;
};

#endif
