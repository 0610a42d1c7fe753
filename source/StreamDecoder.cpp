#include "StreamDecoder.h"

#include "SndfileStream.h"
#include "SoundFile.h"
#include "VorbisStream.h"

std::unique_ptr<StreamDecoder> StreamDecoder::Open(const std::string& file_p, std::string& error_p)
{
    SoundFile::Kind kind_l = SoundFile::Examine(file_p, error_p);
    if (kind_l == SoundFile::Ogg)
    {
        auto vorbis_l = std::make_unique<VorbisStream>(file_p);
        if (vorbis_l->Open(error_p))
        {
            return vorbis_l;
        }
    }
    else if (kind_l == SoundFile::Other)
    {
        auto sndfile_l = std::make_unique<SndfileStream>(file_p);
        if (sndfile_l->Open(error_p))
        {
            return sndfile_l;
        }
    }
    return nullptr;
}

long StreamDecoder::Read(short* samples_p, long frames_p, std::string& error_p)
{
    if (!fault_m.empty())
    {
        error_p = fault_m;
        fault_m.clear();
        return -1;
    }
    atStart_m = false;
    std::string fault_l;
    long got_l = Decode(samples_p, frames_p, fault_l);
    if (fault_l.empty())
    {
        return got_l;
    }
    if (got_l > 0)
    {
        fault_m = fault_l;
        return got_l;
    }
    error_p = fault_l;
    return -1;
}

bool StreamDecoder::Rewind(std::string& error_p)
{
    fault_m.clear();
    if (atStart_m)
    {
        return true;
    }
    atStart_m = Seek(error_p);
    return atStart_m;
}
