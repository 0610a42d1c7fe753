#include "VorbisDecoder.h"

#include "OggPages.h"
#include "SoundFile.h"
#include "SoundLibraries.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
std::size_t ReadFile(void* buffer_p, std::size_t size_p, std::size_t count_p, void* file_p)
{
    return std::fread(buffer_p, size_p, count_p, static_cast<std::FILE*>(file_p));
}

// The library passes 64-bit offsets, so this goes through fseeko and off_t rather than fseek,
// which takes a long.
int SeekFile(void* file_p, ogg_int64_t offset_p, int whence_p)
{
    return fseeko(static_cast<std::FILE*>(file_p), static_cast<off_t>(offset_p), whence_p);
}

long TellFile(void* file_p)
{
    return std::ftell(static_cast<std::FILE*>(file_p));
}

// Lets the unique_ptr in Decode close the file on every return path, since the callbacks give the
// library no close function.
struct FileCloser
{
    void operator()(std::FILE* file_p) const { std::fclose(file_p); }
};
} // namespace

VorbisDecoder::VorbisDecoder(const std::string& file_p) : file_m(file_p) {}

ov_callbacks VorbisDecoder::FileCallbacks()
{
    return {ReadFile, SeekFile, nullptr, TellFile};
}

std::string VorbisDecoder::Named() const
{
    return "'" + file_m + "'";
}

bool VorbisDecoder::Decode(DecodedSound& sound_p, std::string& error_p)
{
    std::unique_ptr<std::FILE, FileCloser> file_l(std::fopen(file_m.c_str(), "rb"));
    if (!file_l)
    {
        error_p = "cannot open " + Named() + ": " + std::strerror(errno);
        return false;
    }
    if (!OggPages(file_m).Check(file_l.get(), error_p))
    {
        return false;
    }
    std::string reason_l;
    if (!SoundLibraries::LoadVorbisfile(reason_l))
    {
        error_p = "cannot open " + Named() + ": " + reason_l;
        return false;
    }
    std::rewind(file_l.get());
    OggVorbis_File vorbis_l;
    int opened_l = SoundLibraries::Vorbisfile().ov_open_callbacks_m(file_l.get(), &vorbis_l,
                                                                    nullptr, 0, FileCallbacks());
    if (opened_l < 0)
    {
        // A failed open has cleared what it had taken.
        error_p = OpenFailure(file_m, opened_l);
        return false;
    }
    bool decoded_l = ReadFrames(vorbis_l, sound_p, error_p);
    SoundLibraries::Vorbisfile().ov_clear_m(&vorbis_l);
    return decoded_l;
}

// Static, so that VorbisStream words its open failures the same way without a decoder object.
std::string VorbisDecoder::OpenFailure(const std::string& file_p, int code_p)
{
    const std::string named_l = "'" + file_p + "'";
    switch (code_p)
    {
    case OV_EREAD:
        return "cannot read " + named_l;
    case OV_ENOTVORBIS:
        return named_l + " holds no Vorbis stream";
    case OV_EVERSION:
        return named_l + " has a Vorbis version that cannot be read";
    case OV_EBADHEADER:
        return named_l + " is damaged: its Vorbis headers cannot be read";
    default:
        return named_l + " cannot be opened as Ogg Vorbis (libvorbisfile error " +
               std::to_string(code_p) + ")";
    }
}

bool VorbisDecoder::OneFormat(OggVorbis_File& vorbis_p, const std::string& file_p,
                              std::string& error_p)
{
    vorbis_info* first_l = SoundLibraries::Vorbisfile().ov_info_m(&vorbis_p, 0);
    for (long link_l = 1;
         first_l != nullptr && link_l < SoundLibraries::Vorbisfile().ov_streams_m(&vorbis_p);
         ++link_l)
    {
        vorbis_info* info_l =
            SoundLibraries::Vorbisfile().ov_info_m(&vorbis_p, static_cast<int>(link_l));
        if (info_l == nullptr || info_l->channels != first_l->channels ||
            info_l->rate != first_l->rate)
        {
            error_p = "'" + file_p + "' changes its channels or rate from one stream to the next";
            return false;
        }
    }
    return true;
}

bool VorbisDecoder::ReadFormat(OggVorbis_File& vorbis_p, DecodedSound& sound_p,
                               std::string& error_p)
{
    vorbis_info* first_l = SoundLibraries::Vorbisfile().ov_info_m(&vorbis_p, 0);
    if (first_l == nullptr)
    {
        error_p = Named() + " holds no Vorbis stream";
        return false;
    }
    if (!OneFormat(vorbis_p, file_m, error_p))
    {
        return false;
    }
    if (first_l->channels != 1 && first_l->channels != 2)
    {
        error_p = Named() + " has " + std::to_string(first_l->channels) +
                  " channels; only mono and stereo sounds can be loaded";
        return false;
    }
    if (!SoundFile::PlayableRate(file_m, first_l->rate, error_p))
    {
        return false;
    }
    sound_p.channels_m = first_l->channels;
    sound_p.rate_m = static_cast<int>(first_l->rate);
    return true;
}

bool VorbisDecoder::ReadFrames(OggVorbis_File& vorbis_p, DecodedSound& sound_p,
                               std::string& error_p)
{
    if (!ReadFormat(vorbis_p, sound_p, error_p))
    {
        return false;
    }
    ogg_int64_t declared_l = SoundLibraries::Vorbisfile().ov_pcm_total_m(&vorbis_p, -1);
    if (declared_l <= 0)
    {
        error_p = Named() + " holds no samples";
        return false;
    }
    if (!sound_p.Reserve(declared_l, file_m, error_p))
    {
        return false;
    }
    const std::string ofDeclared_l =
        " of the " + std::to_string(declared_l) + " frames its last page declares";
    std::vector<short> chunk_l(4096);
    const int frameBytes_l = static_cast<int>(sizeof(short)) * sound_p.channels_m;
    for (;;)
    {
        int link_l = 0;
        long got_l = SoundLibraries::Vorbisfile().ov_read_m(
            &vorbis_p, reinterpret_cast<char*>(chunk_l.data()),
            static_cast<int>(chunk_l.size() * sizeof(short)), 0, 2, 1, &link_l);
        if (got_l < 0)
        {
            error_p = Named() + " is damaged: " +
                      (got_l == OV_HOLE ? std::string("its data breaks off")
                                        : "libvorbisfile error " + std::to_string(got_l)) +
                      " after " + std::to_string(sound_p.Frames()) + ofDeclared_l;
            return false;
        }
        if (got_l == 0)
        {
            break;
        }
        long long frames_l = got_l / frameBytes_l;
        if (sound_p.Frames() + frames_l > declared_l)
        {
            error_p = Named() + " is damaged: it holds more than the " +
                      std::to_string(declared_l) + " frames its last page declares";
            return false;
        }
        sound_p.Append(chunk_l.data(), static_cast<std::size_t>(frames_l * sound_p.channels_m));
    }
    if (sound_p.Frames() < declared_l)
    {
        error_p = Named() + " is truncated: its last page declares " + std::to_string(declared_l) +
                  " frames, the file holds " + std::to_string(sound_p.Frames());
        return false;
    }
    return sound_p.Finish(file_m, error_p);
}
