// A long sound file played through a few OpenAL buffers queued on its sound's source and
// refilled as they are played. Six buffers of an eighth of a second are queued and one more is
// decoded at a time, so a stream holds at most seven eighths of a second of samples, whatever
// the file's length, and plays on through a frame of up to about half a second. The sound
// manager's per-frame call refills every playing stream: a refill decodes one buffer, 0.3 ms
// for stereo Ogg Vorbis here and 1 ms at worst (bench/SoundStreamBench), so a thread of its own
// would buy nothing. A loop goes back to the first frame inside the buffer being filled, so its
// seam has no gap. Private to the framework.
#ifndef ORRIVANE_SOUNDSTREAM_H
#define ORRIVANE_SOUNDSTREAM_H

#include "StreamDecoder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class ErrorReport;

class SoundStream
{
public:
    static constexpr int buffers_c = 6;
    // The buffers are sized for 192 kHz at most, the highest rate sound devices commonly run
    // at: a stream of a higher rate has buffers of less than an eighth of a second.
    static constexpr int sizingRate_c = 192000;

    // Null, with a reason that names the file, when it cannot be streamed. The sound's
    // identifier names it in the report.
    static std::unique_ptr<SoundStream> Open(const std::string& file_p, int soundId_p,
                                             std::string& error_p);
    SoundStream(std::unique_ptr<StreamDecoder> decoder_p, int soundId_p);
    ~SoundStream();

    void SetLooping(bool looping_p);
    // On the given source, from where the stream stands: the same place after Pause, otherwise
    // the beginning (a playing stream starts again, as OpenAL replays a playing source).
    void Play(unsigned int source_p);
    void Pause();
    // Empties the queue and goes back to the beginning.
    void Stop();
    // The bytes of samples queued in OpenAL and being decoded.
    std::size_t HeldBytes() const;

    // Refills every playing stream. A stream whose file turns out damaged stops where the damage
    // begins, and the report says why.
    static void RefillAll(ErrorReport* report_p);

private:
    SoundStream(const SoundStream&);
    SoundStream& operator=(const SoundStream&);

    static std::vector<SoundStream*>& Streams();

    bool MakeBuffers();
    void Refill(ErrorReport* report_p);
    // Decodes the next buffer's worth into the buffer and queues it: false at the end of a
    // stream that does not loop, or for damaged data.
    bool Queue(unsigned int buffer_p, std::string& error_p);
    void Requeue(int count_p, std::string& error_p);
    void Empty();
    // Without a report at hand the reason waits for the next refill.
    void Fail(const std::string& error_p, ErrorReport* report_p);

    std::unique_ptr<StreamDecoder> decoder_m;
    int soundId_m;
    long bufferFrames_m;
    std::vector<short> decoded_m;
    unsigned int buffers_m[buffers_c];
    std::size_t bytes_m[buffers_c];
    unsigned int generation_m;
    unsigned int source_m;
    bool looping_m;
    // Playing or paused: the source holds the queue.
    bool active_m;
    bool ended_m;
    std::string pendingError_m;
};

#endif
