// An Ogg Vorbis file streamed through libvorbisfile. Its pages are checked whole when it is
// opened, as a loaded file's are, and every pass decodes it as a load does: from its first page
// on, never through libvorbisfile's seek, so that the decoder meets no packet a load would not.
// Damage inside the pages shows when the decoding reaches it, as does a file that ends before
// the frames its last page declares; a file changed since it was checked is not opened again.
// Private to the framework.
#ifndef ORRIVANE_VORBISSTREAM_H
#define ORRIVANE_VORBISSTREAM_H

#include "StreamDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

class VorbisStream final : public StreamDecoder
{
public:
    explicit VorbisStream(const std::string& file_p);
    ~VorbisStream() override;

    bool Open(std::string& error_p);

protected:
    long Decode(short* samples_p, long frames_p, std::string& error_p) override;
    // To the first frame: the file is opened again from its first page.
    bool Seek(std::string& error_p) override;

private:
    VorbisStream(const VorbisStream&);
    VorbisStream& operator=(const VorbisStream&);

    // Opens the decoder on the file from its beginning.
    bool Start(std::string& error_p);
    // The file's size and time of change, as they were when its pages were checked.
    std::string Stamp() const;
    std::string Damaged(const std::string& fault_p) const;
    std::string Named() const;

    std::string file_m;
    std::FILE* handle_m;
    int openError_m;
    OggVorbis_File vorbis_m;
    bool opened_m;
    long long declared_m;
    long long position_m;
    std::string checked_m;
};

#endif
