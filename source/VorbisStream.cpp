#include "VorbisStream.h"

#include "FileStamp.h"
#include "OggPages.h"
#include "SoundFile.h"
#include "SoundLibraries.h"
#include "VorbisDecoder.h"

#include <cerrno>
#include <cstring>

// Members initialise in declaration order, so errno is saved right after fopen, before other calls
// can change it.
VorbisStream::VorbisStream(const std::string& file_p)
    : file_m(file_p), handle_m(std::fopen(file_p.c_str(), "rb")),
      openError_m(handle_m == nullptr ? errno : 0), vorbis_m{}, opened_m(false), declared_m(0),
      position_m(0)
{
}

VorbisStream::~VorbisStream()
{
    if (opened_m)
    {
        SoundLibraries::Vorbisfile().ov_clear_m(&vorbis_m);
    }
    if (handle_m != nullptr)
    {
        std::fclose(handle_m);
    }
}

bool VorbisStream::Open(std::string& error_p)
{
    if (handle_m == nullptr)
    {
        error_p = "cannot open " + Named() + ": " + std::strerror(openError_m);
        return false;
    }
    checked_m = Stamp();
    if (!OggPages(file_m).Check(handle_m, error_p))
    {
        return false;
    }
    std::rewind(handle_m);
    if (!Start(error_p))
    {
        return false;
    }
    if (declared_m <= 0)
    {
        error_p = Named() + " holds no samples";
        return false;
    }
    return true;
}

bool VorbisStream::Start(std::string& error_p)
{
    std::string reason_l;
    if (!SoundLibraries::LoadVorbisfile(reason_l))
    {
        error_p = "cannot open " + Named() + ": " + reason_l;
        return false;
    }
    int opened_l = SoundLibraries::Vorbisfile().ov_open_callbacks_m(handle_m, &vorbis_m, nullptr, 0,
                                                                    VorbisDecoder::FileCallbacks());
    if (opened_l < 0)
    {
        error_p = VorbisDecoder::OpenFailure(file_m, opened_l);
        return false;
    }
    opened_m = true;
    vorbis_info* info_l = SoundLibraries::Vorbisfile().ov_info_m(&vorbis_m, -1);
    if (info_l == nullptr || (info_l->channels != 1 && info_l->channels != 2))
    {
        error_p = Named() + " has " + std::to_string(info_l == nullptr ? 0 : info_l->channels) +
                  " channels; only mono and stereo sounds can be streamed";
        return false;
    }
    if (!VorbisDecoder::OneFormat(vorbis_m, file_m, error_p) ||
        !SoundFile::PlayableRate(file_m, info_l->rate, error_p))
    {
        return false;
    }
    channels_m = info_l->channels;
    rate_m = static_cast<int>(info_l->rate);
    declared_m = SoundLibraries::Vorbisfile().ov_pcm_total_m(&vorbis_m, -1);
    return true;
}

std::string VorbisStream::Named() const
{
    return "'" + file_m + "'";
}

std::string VorbisStream::Damaged(const std::string& fault_p) const
{
    return Named() + " is damaged: " + fault_p + " after " + std::to_string(position_m) +
           " of the " + std::to_string(declared_m) + " frames its last page declares";
}

// A chained stream that changes its channels or rate cannot go on in the same buffers.
long VorbisStream::Decode(short* samples_p, long frames_p, std::string& error_p)
{
    const long frameBytes_l = static_cast<long>(sizeof(short)) * channels_m;
    long done_l = 0;
    while (done_l < frames_p)
    {
        int link_l = 0;
        long got_l = SoundLibraries::Vorbisfile().ov_read_m(
            &vorbis_m, reinterpret_cast<char*>(samples_p + done_l * channels_m),
            static_cast<int>((frames_p - done_l) * frameBytes_l), 0, 2, 1, &link_l);
        if (got_l < 0)
        {
            error_p = Damaged(got_l == OV_HOLE ? std::string("its data breaks off")
                                               : "libvorbisfile error " + std::to_string(got_l));
            return done_l;
        }
        if (got_l == 0)
        {
            if (position_m < declared_m)
            {
                error_p = Named() + " ends early: its last page declares " +
                          std::to_string(declared_m) + " frames, the file holds " +
                          std::to_string(position_m);
            }
            break;
        }
        vorbis_info* info_l = SoundLibraries::Vorbisfile().ov_info_m(&vorbis_m, link_l);
        if (info_l == nullptr || info_l->channels != channels_m || info_l->rate != rate_m)
        {
            error_p = Named() + " changes its channels or rate from one stream to the next";
            return done_l;
        }
        done_l += got_l / frameBytes_l;
        position_m += got_l / frameBytes_l;
        if (position_m > declared_m)
        {
            error_p = Damaged("it holds more than its last page declares");
            return done_l;
        }
    }
    return done_l;
}

std::string VorbisStream::Stamp() const
{
    return FileStamp::Of(handle_m);
}

// Its pages and setup headers were checked when it was opened: a file changed since then is not
// given to libvorbis again.
bool VorbisStream::Seek(std::string& error_p)
{
    if (Stamp() != checked_m || checked_m.empty())
    {
        error_p = Named() + " has changed since it was opened";
        return false;
    }
    const int channels_l = channels_m;
    const int rate_l = rate_m;
    const long long declared_l = declared_m;
    SoundLibraries::Vorbisfile().ov_clear_m(&vorbis_m);
    opened_m = false;
    position_m = 0;
    std::rewind(handle_m);
    std::string fault_l;
    if (!Start(fault_l))
    {
        error_p = Damaged("it cannot be read again from its beginning (" + fault_l + ")");
        return false;
    }
    if (channels_m != channels_l || rate_m != rate_l || declared_m != declared_l)
    {
        error_p = Named() + " has changed since it was opened";
        return false;
    }
    return true;
}
