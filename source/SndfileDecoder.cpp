#include "SndfileDecoder.h"

#include "SoundFile.h"
#include "SoundLibraries.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace
{
// The bytes of one sample of the encodings whose frames all have one size.
int SampleBytes(int encoding_p)
{
    static const struct
    {
        int encoding_m;
        int bytes_m;
    } widths_l[] = {
        {SF_FORMAT_PCM_S8, 1}, {SF_FORMAT_PCM_U8, 1}, {SF_FORMAT_PCM_16, 2},
        {SF_FORMAT_PCM_24, 3}, {SF_FORMAT_PCM_32, 4}, {SF_FORMAT_FLOAT, 4},
        {SF_FORMAT_DOUBLE, 8}, {SF_FORMAT_ULAW, 1},   {SF_FORMAT_ALAW, 1},
    };
    for (const auto& width_l : widths_l)
    {
        if (width_l.encoding_m == encoding_p)
        {
            return width_l.bytes_m;
        }
    }
    // Zero means that frames have no fixed size here; DeclaredWaveFrames then turns to the fact
    // chunk instead of dividing by it.
    return 0;
}

} // namespace

// Values beyond full scale, which floating-point files may hold, are clipped, not wrapped.
short SndfileDecoder::SixteenBits(float value_p)
{
    if (std::isnan(value_p))
    {
        return 0;
    }
    float scaled_l = value_p * 32768.0f;
    if (scaled_l >= 32767.0f)
    {
        return SHRT_MAX;
    }
    if (scaled_l <= -32768.0f)
    {
        return SHRT_MIN;
    }
    return static_cast<short>(std::lrint(scaled_l));
}

// "Error : flac decoder lost sync." becomes "flac decoder lost sync", which lets a caller go on
// with " after 4096 frames". The prefixes are tried in order, so a text that begins with both
// loses both. The text must not be null.
std::string SndfileDecoder::Clause(const char* text_p)
{
    std::string clause_l = text_p;
    static const std::string prefixes_l[] = {"Error : ", "System error : "};
    for (const std::string& prefix_l : prefixes_l)
    {
        if (clause_l.compare(0, prefix_l.size(), prefix_l) == 0)
        {
            clause_l.erase(0, prefix_l.size());
        }
    }
    if (!clause_l.empty() && clause_l.back() == '.')
    {
        clause_l.pop_back();
    }
    return clause_l;
}

SndfileDecoder::SndfileDecoder(const std::string& file_p)
    : file_m(file_p), handle_m(nullptr), info_m{}
{
}

SndfileDecoder::~SndfileDecoder()
{
    if (handle_m != nullptr)
    {
        SoundLibraries::Sndfile().sf_close_m(handle_m);
    }
}

std::string SndfileDecoder::Named() const
{
    return "'" + file_m + "'";
}

bool SndfileDecoder::Decode(DecodedSound& sound_p, std::string& error_p)
{
    std::string reason_l;
    if (!SoundLibraries::LoadSndfile(reason_l))
    {
        error_p = "cannot open " + Named() + ": " + reason_l;
        return false;
    }
    handle_m = SoundLibraries::Sndfile().sf_open_m(file_m.c_str(), SFM_READ, &info_m);
    if (handle_m == nullptr)
    {
        error_p = "cannot open " + Named() + ": " +
                  Clause(SoundLibraries::Sndfile().sf_strerror_m(nullptr));
        return false;
    }
    if (info_m.channels != 1 && info_m.channels != 2)
    {
        error_p = Named() + " has " + std::to_string(info_m.channels) +
                  " channels; only mono and stereo sounds can be loaded";
        return false;
    }
    if (!SoundFile::PlayableRate(file_m, info_m.samplerate, error_p))
    {
        return false;
    }
    sound_p.channels_m = info_m.channels;
    sound_p.rate_m = info_m.samplerate;
    long long declared_l = DeclaredFrames(handle_m, info_m);
    if (declared_l > info_m.frames)
    {
        error_p = Named() + " is truncated: its header declares " + std::to_string(declared_l) +
                  " frames, the file holds " + std::to_string(info_m.frames);
        return false;
    }
    if (!WholeBlocks(file_m, handle_m, info_m, error_p))
    {
        return false;
    }
    if (!sound_p.Reserve(info_m.frames == SF_COUNT_MAX ? 0 : info_m.frames, file_m, error_p))
    {
        return false;
    }
    return ReadFrames(sound_p, declared_l, error_p);
}

long long SndfileDecoder::DeclaredFrames(SNDFILE* handle_p, const SF_INFO& info_p)
{
    int container_l = info_p.format & SF_FORMAT_TYPEMASK;
    if (container_l == SF_FORMAT_WAV || container_l == SF_FORMAT_WAVEX)
    {
        return DeclaredWaveFrames(handle_p, info_p);
    }
    // FLAC's stream information; for MP3 its Xing or Info frame, or else mpg123's estimate.
    return info_p.frames == SF_COUNT_MAX ? -1 : info_p.frames;
}

bool SndfileDecoder::WholeBlocks(const std::string& file_p, SNDFILE* handle_p,
                                 const SF_INFO& info_p, std::string& error_p)
{
    int container_l = info_p.format & SF_FORMAT_TYPEMASK;
    if ((container_l != SF_FORMAT_WAV && container_l != SF_FORMAT_WAVEX) ||
        SampleBytes(info_p.format & SF_FORMAT_SUBMASK) > 0)
    {
        return true;
    }
    // The first chunk libsndfile lists is the RIFF chunk, which holds the rest of the file.
    SF_CHUNK_ITERATOR* riff_l =
        SoundLibraries::Sndfile().sf_get_chunk_iterator_m(handle_p, nullptr);
    SF_CHUNK_INFO riffInfo_l{};
    std::error_code error_l;
    const long long bytes_l = static_cast<long long>(std::filesystem::file_size(file_p, error_l));
    if (riff_l == nullptr ||
        SoundLibraries::Sndfile().sf_get_chunk_size_m(riff_l, &riffInfo_l) != SF_ERR_NO_ERROR ||
        error_l)
    {
        return true;
    }
    const long long missing_l = 8 + static_cast<long long>(riffInfo_l.datalen) - bytes_l;
    if (missing_l > 0)
    {
        error_p = "'" + file_p + "' is truncated: its blocks of samples are cut " +
                  std::to_string(missing_l) + " bytes before the end its RIFF header declares";
        return false;
    }
    return true;
}

// The data chunk's size in frames where each frame has one size; otherwise the sample count
// of the fact chunk, which the compressed encodings carry.
long long SndfileDecoder::DeclaredWaveFrames(SNDFILE* handle_p, const SF_INFO& info_p)
{
    int sampleBytes_l = SampleBytes(info_p.format & SF_FORMAT_SUBMASK);
    if (sampleBytes_l > 0)
    {
        SF_CHUNK_INFO data_l{};
        std::snprintf(data_l.id, sizeof data_l.id, "data");
        SF_CHUNK_ITERATOR* chunk_l =
            SoundLibraries::Sndfile().sf_get_chunk_iterator_m(handle_p, &data_l);
        if (chunk_l == nullptr ||
            SoundLibraries::Sndfile().sf_get_chunk_size_m(chunk_l, &data_l) != SF_ERR_NO_ERROR)
        {
            return info_p.frames;
        }
        return data_l.datalen / (static_cast<long long>(sampleBytes_l) * info_p.channels);
    }
    SF_CHUNK_INFO fact_l{};
    std::snprintf(fact_l.id, sizeof fact_l.id, "fact");
    SF_CHUNK_ITERATOR* chunk_l =
        SoundLibraries::Sndfile().sf_get_chunk_iterator_m(handle_p, &fact_l);
    if (chunk_l == nullptr ||
        SoundLibraries::Sndfile().sf_get_chunk_size_m(chunk_l, &fact_l) != SF_ERR_NO_ERROR ||
        fact_l.datalen < 4)
    {
        return info_p.frames;
    }
    unsigned char count_l[4] = {};
    fact_l.datalen = sizeof count_l;
    fact_l.data = count_l;
    if (SoundLibraries::Sndfile().sf_get_chunk_data_m(chunk_l, &fact_l) != SF_ERR_NO_ERROR)
    {
        return info_p.frames;
    }
    bool bigEndian_l = (info_p.format & SF_FORMAT_ENDMASK) == SF_ENDIAN_BIG;
    unsigned long long frames_l = 0;
    for (int byte_l = 0; byte_l < 4; ++byte_l)
    {
        frames_l |= static_cast<unsigned long long>(count_l[bigEndian_l ? 3 - byte_l : byte_l])
                    << (8 * byte_l);
    }
    return static_cast<long long>(frames_l);
}

// libsndfile clears its error at every call, so each read is checked on its own. The frames are
// read as floating point, which libsndfile scales from any encoding to full scale at 1.0; read
// as 16-bit integers, floating-point files would not be scaled at all.
bool SndfileDecoder::ReadFrames(DecodedSound& sound_p, long long declared_p, std::string& error_p)
{
    const sf_count_t chunkFrames_l = 4096;
    std::vector<float> chunk_l(static_cast<std::size_t>(chunkFrames_l * info_m.channels));
    std::vector<short> converted_l(chunk_l.size());
    const long long maximum_l = DecodedSound::MaximumFrames(info_m.channels);
    std::string declaredText_l =
        declared_p < 0 ? "" : " of the " + std::to_string(declared_p) + " its header declares";
    for (;;)
    {
        sf_count_t got_l =
            SoundLibraries::Sndfile().sf_readf_float_m(handle_m, chunk_l.data(), chunkFrames_l);
        if (SoundLibraries::Sndfile().sf_error_m(handle_m) != SF_ERR_NO_ERROR)
        {
            error_p = Named() +
                      " is damaged: " + Clause(SoundLibraries::Sndfile().sf_strerror_m(handle_m)) +
                      " after " + std::to_string(sound_p.Frames()) + " frames" + declaredText_l;
            return false;
        }
        if (got_l <= 0)
        {
            break;
        }
        if (sound_p.Frames() + got_l > maximum_l)
        {
            error_p = Named() + " is too long for one sound buffer";
            return false;
        }
        std::size_t count_l = static_cast<std::size_t>(got_l * info_m.channels);
        for (std::size_t sample_l = 0; sample_l < count_l; ++sample_l)
        {
            converted_l[sample_l] = SixteenBits(chunk_l[sample_l]);
        }
        sound_p.Append(converted_l.data(), count_l);
    }
    if (sound_p.Frames() == 0 && declared_p <= 0)
    {
        error_p = Named() + " holds no samples";
        return false;
    }
    if (sound_p.Frames() < declared_p)
    {
        error_p = Named() + " is truncated: its header declares " + std::to_string(declared_p) +
                  " frames, the file holds " + std::to_string(sound_p.Frames());
        return false;
    }
    return sound_p.Finish(file_m, error_p);
}
