// A sound file decoded a little at a time, for streaming: 16-bit frames, interleaved, mono or
// stereo. Private to the framework.
#ifndef ORRIVANE_STREAMDECODER_H
#define ORRIVANE_STREAMDECODER_H

#include <memory>
#include <string>

class StreamDecoder
{
public:
    virtual ~StreamDecoder() = default;

    // The decoder for the file, ready at its first frame; null, with a reason that names the
    // file, when it cannot be read.
    static std::unique_ptr<StreamDecoder> Open(const std::string& file_p, std::string& error_p);

    int Channels() const { return channels_m; }
    int Rate() const { return rate_m; }

    // Up to frames_p frames; fewer only at the end of the file or before damage. -1, with a
    // reason that names the file and the fault, for damaged data or a file that ends before the
    // frames it declares; the frames before them come first.
    long Read(short* samples_p, long frames_p, std::string& error_p);
    // Back to the first frame; a fault not yet told is forgotten. A decoder that has read
    // nothing yet stays as it was opened.
    bool Rewind(std::string& error_p);

protected:
    // As Read, but it may give the frames decoded before a fault with the fault.
    virtual long Decode(short* samples_p, long frames_p, std::string& error_p) = 0;
    virtual bool Seek(std::string& error_p) = 0;

    int channels_m = 0;
    int rate_m = 0;

private:
    std::string fault_m;
    bool atStart_m = true;
};

#endif
