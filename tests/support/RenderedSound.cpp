/*
 * Reduces interleaved samples to one peak per channel and window, and answers questions about
 * level and silence from those peaks. Both constructors end in the measuring step, which needs the
 * channel count, the rate and the samples in place. Stretches above a level are found in one
 * place, and onsets, gaps and the silence at either end are derived from them. Loudness and
 * frequency go back to the samples themselves, over the middle of such a stretch.
 */
#include "RenderedSound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <sstream>

RenderedSound::RenderedSound(const std::string& file_p, double windowSeconds_p)
    : windowSeconds_m(windowSeconds_p)
{
    SF_INFO info_l{};
    SNDFILE* file_l = sf_open(file_p.c_str(), SFM_READ, &info_l);
    // On failure the channel count stays 0 and no peaks exist, which is what IsRead() tests; the
    // peaks must not be asked for then.
    if (file_l == nullptr || info_l.channels <= 0 || info_l.samplerate <= 0)
    {
        if (file_l != nullptr)
        {
            sf_close(file_l);
        }
        return;
    }
    channels_m = info_l.channels;
    rate_m = info_l.samplerate;
    std::vector<float> chunk_l(static_cast<std::size_t>(4096 * channels_m));
    sf_count_t got_l = 0;
    while ((got_l = sf_readf_float(file_l, chunk_l.data(), 4096)) > 0)
    {
        // The count returned is in frames, so it is multiplied by the channels; the last chunk is
        // usually shorter than the buffer.
        samples_m.insert(samples_m.end(), chunk_l.begin(), chunk_l.begin() + got_l * channels_m);
    }
    sf_close(file_l);
    Measure();
}

RenderedSound::RenderedSound(std::vector<float> samples_p, int channels_p, int rate_p,
                             double windowSeconds_p)
    : windowSeconds_m(windowSeconds_p), channels_m(channels_p), rate_m(rate_p),
      samples_m(std::move(samples_p))
{
    Measure();
}

// Cuts the samples into windows and keeps the largest magnitude of each channel. At 44100 Hz a 10
// ms window has 441 frames, so 1000 frames give windows of 441, 441 and 118. The short last one
// counts as a whole window, which makes Seconds() 0.03.
void RenderedSound::Measure()
{
    const std::size_t windowFrames_l =
        static_cast<std::size_t>(std::llround(windowSeconds_m * rate_m));
    const std::size_t frames_l = samples_m.size() / static_cast<std::size_t>(channels_m);
    for (std::size_t first_l = 0; first_l < frames_l; first_l += windowFrames_l)
    {
        std::vector<float> peaks_l(static_cast<std::size_t>(channels_m), 0.0f);
        for (std::size_t frame_l = first_l; frame_l < std::min(frames_l, first_l + windowFrames_l);
             ++frame_l)
        {
            for (int channel_l = 0; channel_l < channels_m; ++channel_l)
            {
                float value_l = std::fabs(samples_m[frame_l * channels_m + channel_l]);
                peaks_l[channel_l] = std::max(peaks_l[channel_l], value_l);
            }
        }
        peaks_m.push_back(peaks_l);
    }
}

// A negative channel takes the loudest one. The window must exist; the callers keep below the size
// of peaks_m.
float RenderedSound::Peak(std::size_t window_p, int channel_p) const
{
    const std::vector<float>& peaks_l = peaks_m[window_p];
    if (channel_p >= 0)
    {
        return peaks_l[static_cast<std::size_t>(channel_p)];
    }
    return *std::max_element(peaks_l.begin(), peaks_l.end());
}

double RenderedSound::SecondsAbove(float level_p, int channel_p) const
{
    std::size_t windows_l = 0;
    for (std::size_t window_l = 0; window_l < peaks_m.size(); ++window_l)
    {
        // Strictly above: a window whose peak equals the level counts as silent, here and in
        // Parts().
        windows_l += Peak(window_l, channel_p) > level_p ? 1 : 0;
    }
    return static_cast<double>(windows_l) * windowSeconds_m;
}

int RenderedSound::Onsets(float level_p) const
{
    return static_cast<int>(Parts(level_p).size());
}

// Joins neighbouring windows above the level into parts. With 10 ms windows, of which 2, 3, 4 and
// 7 are above, the parts are 0.02 to 0.05 s and 0.07 to 0.08 s.
std::vector<RenderedSound::Part> RenderedSound::Parts(float level_p) const
{
    std::vector<Part> parts_l;
    bool above_l = false;
    for (std::size_t window_l = 0; window_l < peaks_m.size(); ++window_l)
    {
        bool now_l = Peak(window_l, -1) > level_p;
        double at_l = static_cast<double>(window_l) * windowSeconds_m;
        if (now_l && !above_l)
        {
            parts_l.push_back({at_l, at_l + windowSeconds_m});
        }
        if (now_l)
        {
            // The end moves with each further window, so a part still sounding in the last window
            // is closed as well.
            parts_l.back().end_m = at_l + windowSeconds_m;
        }
        above_l = now_l;
    }
    return parts_l;
}

double RenderedSound::LongestSilenceBetweenHeardParts(float level_p) const
{
    double longest_l = 0.0;
    std::vector<Part> parts_l = Parts(level_p);
    // Starts at the second part, since a gap needs a part on both sides; with none or one the
    // result is 0. Silence at the start and the end is not counted.
    for (std::size_t part_l = 1; part_l < parts_l.size(); ++part_l)
    {
        longest_l = std::max(longest_l, parts_l[part_l].start_m - parts_l[part_l - 1].end_m);
    }
    return longest_l;
}

double RenderedSound::SilenceAtTheEnd(float level_p) const
{
    std::vector<Part> parts_l = Parts(level_p);
    // When nothing was heard, the whole length is silence, at the end as at the start.
    return parts_l.empty() ? Seconds() : Seconds() - parts_l.back().end_m;
}

double RenderedSound::SilenceAtTheStart(float level_p) const
{
    std::vector<Part> parts_l = Parts(level_p);
    return parts_l.empty() ? Seconds() : parts_l.front().start_m;
}

// For a part from 1 s to 2 s the margin is 0.1 s, so at 1000 Hz the range is about frames 1100 to
// 1900, the end excluded. Both are held to the frame count, because a short last window lets a
// part end after the last sample.
void RenderedSound::Middle(const Part& part_p, std::size_t& from_p, std::size_t& to_p) const
{
    const double margin_l = part_p.Seconds() / 10.0;
    const std::size_t frames_l = samples_m.size() / static_cast<std::size_t>(channels_m);
    from_p = std::min(frames_l, static_cast<std::size_t>((part_p.start_m + margin_l) * rate_m));
    to_p = std::min(frames_l, static_cast<std::size_t>((part_p.end_m - margin_l) * rate_m));
}

// A steady sine of amplitude 0.5 gives about 0.35. An empty range gives 0 rather than a division
// by zero.
double RenderedSound::Rms(const Part& part_p, int channel_p) const
{
    std::size_t from_l = 0;
    std::size_t to_l = 0;
    Middle(part_p, from_l, to_l);
    double sum_l = 0.0;
    for (std::size_t frame_l = from_l; frame_l < to_l; ++frame_l)
    {
        double value_l = samples_m[frame_l * channels_m + channel_p];
        sum_l += value_l * value_l;
    }
    return to_l > from_l ? std::sqrt(sum_l / static_cast<double>(to_l - from_l)) : 0.0;
}

// From the median period between upward zero crossings, each placed between its two samples:
// a dropout of the sound server spoils a period or two, not the measure.
double RenderedSound::Frequency(const Part& part_p, int channel_p) const
{
    std::size_t from_l = 0;
    std::size_t to_l = 0;
    Middle(part_p, from_l, to_l);
    std::vector<double> crossings_l;
    for (std::size_t frame_l = from_l + 1; frame_l < to_l; ++frame_l)
    {
        const double before_l = samples_m[(frame_l - 1) * channels_m + channel_p];
        const double after_l = samples_m[frame_l * channels_m + channel_p];
        // Only a strictly negative sample followed by one at or above zero counts, so each upward
        // crossing is taken once and the divisor below is never 0.
        if (before_l < 0.0 && after_l >= 0.0)
        {
            // Linear interpolation: samples of -0.25 and 0.75 put the crossing a quarter of the
            // way from the first to the second.
            crossings_l.push_back(static_cast<double>(frame_l - 1) +
                                  before_l / (before_l - after_l));
        }
    }
    // Three crossings give two periods, the least accepted; below that 0 stands for no frequency.
    if (crossings_l.size() < 3)
    {
        return 0.0;
    }
    std::vector<double> periods_l;
    for (std::size_t crossing_l = 1; crossing_l < crossings_l.size(); ++crossing_l)
    {
        periods_l.push_back(crossings_l[crossing_l] - crossings_l[crossing_l - 1]);
    }
    // Only the middle element has to be in its sorted place. With an even number of periods it is
    // the upper of the two middle ones.
    std::nth_element(periods_l.begin(), periods_l.begin() + periods_l.size() / 2, periods_l.end());
    return rate_m / periods_l[periods_l.size() / 2];
}

std::string RenderedSound::Describe(float heard_p, float loud_p) const
{
    std::ostringstream text_l;
    text_l << Seconds() << " s written; heard " << SecondsAbove(heard_p) << " s in "
           << Onsets(heard_p) << " parts, loud " << SecondsAbove(loud_p) << " s in "
           << Onsets(loud_p) << " parts; longest gap " << LongestSilenceBetweenHeardParts(heard_p)
           << " s; silent end " << SilenceAtTheEnd(heard_p) << " s";
    return text_l.str();
}
