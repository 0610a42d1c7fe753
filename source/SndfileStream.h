// A WAV, FLAC or MP3 file streamed through libsndfile. A file shorter than its header declares
// is refused at once, as a loaded one is; damage shows when the decoding reaches it. Private to
// the framework.
#ifndef ORRIVANE_SNDFILESTREAM_H
#define ORRIVANE_SNDFILESTREAM_H

#include "StreamDecoder.h"

#include <sndfile.h>

class SndfileStream final : public StreamDecoder
{
public:
    explicit SndfileStream(const std::string& file_p);
    ~SndfileStream() override;

    bool Open(std::string& error_p);

protected:
    long Decode(short* samples_p, long frames_p, std::string& error_p) override;
    // To the first frame.
    bool Seek(std::string& error_p) override;

private:
    SndfileStream(const SndfileStream&);
    SndfileStream& operator=(const SndfileStream&);

    std::string Named() const;

    std::string file_m;
    SNDFILE* handle_m;
    SF_INFO info_m;
    long long position_m;
};

#endif
