// A WAV, FLAC or MP3 file streamed through libsndfile. A file shorter than its header declares
// is refused at once, as a loaded one is, and every pass decodes it as a load does: opened
// afresh, read from its first frame as floating point, never sought, since a seek clears the
// decoder's loss of sync. Damage shows when the decoding reaches it. Private to the framework.
#ifndef ORRIVANE_SNDFILESTREAM_H
#define ORRIVANE_SNDFILESTREAM_H

#include "StreamDecoder.h"

#include <sndfile.h>

#include <vector>

class SndfileStream final : public StreamDecoder
{
public:
    explicit SndfileStream(const std::string& file_p);
    ~SndfileStream() override;

    bool Open(std::string& error_p);

protected:
    long Decode(short* samples_p, long frames_p, std::string& error_p) override;
    // To the first frame: the file is opened again.
    bool Seek(std::string& error_p) override;

private:
    static constexpr long chunkFrames_c = 1024;

    SndfileStream(const SndfileStream&);
    SndfileStream& operator=(const SndfileStream&);

    bool Start(std::string& error_p);
    std::string Named() const;

    std::string file_m;
    SNDFILE* handle_m;
    SF_INFO info_m;
    long long position_m;
    // A few frames read at a time, converted as a load converts them.
    std::vector<float> chunk_m;
};

#endif
