// What OpenAL's wave-file backend wrote, read back and measured in windows of 10 ms: how long
// a level was reached, how often it began, and the longest silence inside the heard part.
#ifndef ORRIVANE_TESTS_RENDEREDSOUND_H
#define ORRIVANE_TESTS_RENDEREDSOUND_H

#include <string>
#include <vector>

class RenderedSound
{
public:
    explicit RenderedSound(const std::string& file_p);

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

    // The measures above, for the message of a failed expectation.
    std::string Describe(float heard_p, float loud_p) const;

    static constexpr double windowSeconds_m = 0.01;

private:
    float Peak(std::size_t window_p, int channel_p) const;

    int channels_m = 0;
    int rate_m = 0;
    // Per window, the peak magnitude of each channel.
    std::vector<std::vector<float>> peaks_m;
};

#endif
