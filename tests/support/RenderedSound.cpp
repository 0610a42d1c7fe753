#include "RenderedSound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <sstream>

RenderedSound::RenderedSound(const std::string& file_p)
{
    SF_INFO info_l{};
    SNDFILE* file_l = sf_open(file_p.c_str(), SFM_READ, &info_l);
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
    const sf_count_t windowFrames_l = std::llround(windowSeconds_m * rate_m);
    std::vector<float> window_l(static_cast<std::size_t>(windowFrames_l * channels_m));
    sf_count_t got_l = 0;
    while ((got_l = sf_readf_float(file_l, window_l.data(), windowFrames_l)) > 0)
    {
        std::vector<float> peaks_l(static_cast<std::size_t>(channels_m), 0.0f);
        for (sf_count_t frame_l = 0; frame_l < got_l; ++frame_l)
        {
            for (int channel_l = 0; channel_l < channels_m; ++channel_l)
            {
                float value_l = std::fabs(window_l[frame_l * channels_m + channel_l]);
                peaks_l[channel_l] = std::max(peaks_l[channel_l], value_l);
            }
        }
        peaks_m.push_back(peaks_l);
    }
    sf_close(file_l);
}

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
        windows_l += Peak(window_l, channel_p) > level_p ? 1 : 0;
    }
    return static_cast<double>(windows_l) * windowSeconds_m;
}

int RenderedSound::Onsets(float level_p) const
{
    int onsets_l = 0;
    bool above_l = false;
    for (std::size_t window_l = 0; window_l < peaks_m.size(); ++window_l)
    {
        bool now_l = Peak(window_l, -1) > level_p;
        onsets_l += (now_l && !above_l) ? 1 : 0;
        above_l = now_l;
    }
    return onsets_l;
}

double RenderedSound::LongestSilenceBetweenHeardParts(float level_p) const
{
    std::size_t longest_l = 0;
    std::size_t run_l = 0;
    bool heard_l = false;
    for (std::size_t window_l = 0; window_l < peaks_m.size(); ++window_l)
    {
        if (Peak(window_l, -1) > level_p)
        {
            if (heard_l)
            {
                longest_l = std::max(longest_l, run_l);
            }
            heard_l = true;
            run_l = 0;
        }
        else
        {
            ++run_l;
        }
    }
    return static_cast<double>(longest_l) * windowSeconds_m;
}

double RenderedSound::SilenceAtTheEnd(float level_p) const
{
    std::size_t run_l = 0;
    for (std::size_t window_l = peaks_m.size(); window_l > 0; --window_l)
    {
        if (Peak(window_l - 1, -1) > level_p)
        {
            break;
        }
        ++run_l;
    }
    return static_cast<double>(run_l) * windowSeconds_m;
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
