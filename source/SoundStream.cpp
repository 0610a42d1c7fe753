#include "SoundStream.h"

#include "ErrorReport.h"
#include "OpenALState.h"

#include <AL/al.h>

#include <algorithm>

std::unique_ptr<SoundStream> SoundStream::Open(const std::string& file_p, int soundId_p,
                                               std::string& error_p)
{
    std::unique_ptr<StreamDecoder> decoder_l = StreamDecoder::Open(file_p, error_p);
    if (!decoder_l)
    {
        return nullptr;
    }
    return std::make_unique<SoundStream>(std::move(decoder_l), soundId_p);
}

// Every buffer's worth of memory is taken here, once: refills allocate nothing.
SoundStream::SoundStream(std::unique_ptr<StreamDecoder> decoder_p, int soundId_p)
    : decoder_m(std::move(decoder_p)), soundId_m(soundId_p),
      bufferFrames_m(std::max(1, std::min(decoder_m->Rate(), sizingRate_c) / 8)),
      decoded_m(static_cast<std::size_t>(bufferFrames_m * decoder_m->Channels())), buffers_m{},
      bytes_m{}, generation_m(0), source_m(0), looping_m(false), active_m(false), ended_m(false)
{
    Streams().push_back(this);
}

// The sound has deleted its current source already; an older one may still hold the queue.
SoundStream::~SoundStream()
{
    std::vector<SoundStream*>& streams_l = Streams();
    streams_l.erase(std::remove(streams_l.begin(), streams_l.end(), this), streams_l.end());
    if (!OpenALState::IsCurrent(generation_m))
    {
        return;
    }
    if (source_m != 0 && alIsSource(source_m) == AL_TRUE)
    {
        alSourceStop(source_m);
        alSourcei(source_m, AL_BUFFER, 0);
    }
    alDeleteBuffers(buffers_c, buffers_m);
    alGetError();
}

// Never destroyed: a global sound may be destroyed after every other static object.
std::vector<SoundStream*>& SoundStream::Streams()
{
    static std::vector<SoundStream*>* streams_s = new std::vector<SoundStream*>();
    return *streams_s;
}

void SoundStream::SetLooping(bool looping_p)
{
    looping_m = looping_p;
}

bool SoundStream::MakeBuffers()
{
    alGetError();
    alGenBuffers(buffers_c, buffers_m);
    if (alGetError() != AL_NO_ERROR)
    {
        std::fill(std::begin(buffers_m), std::end(buffers_m), 0u);
        return false;
    }
    std::fill(std::begin(bytes_m), std::end(bytes_m), 0u);
    generation_m = OpenALState::Generation();
    source_m = 0;
    active_m = false;
    return true;
}

void SoundStream::Play(unsigned int source_p)
{
    if (!OpenALState::IsOpen() || source_p == 0)
    {
        return;
    }
    if (!OpenALState::IsCurrent(generation_m) && !MakeBuffers())
    {
        return;
    }
    if (active_m && source_p == source_m)
    {
        ALint state_l = AL_STOPPED;
        alGetSourcei(source_m, AL_SOURCE_STATE, &state_l);
        if (state_l == AL_PAUSED)
        {
            alSourcePlay(source_m);
            return;
        }
    }
    Stop();
    source_m = source_p;
    alSourceStop(source_m);
    alSourcei(source_m, AL_BUFFER, 0);
    std::string error_l;
    for (unsigned int buffer_l : buffers_m)
    {
        if (!Queue(buffer_l, error_l))
        {
            break;
        }
    }
    if (!error_l.empty())
    {
        Fail(error_l, nullptr);
    }
    alSourcePlay(source_m);
    active_m = true;
}

void SoundStream::Pause()
{
    if (active_m && OpenALState::IsCurrent(generation_m))
    {
        alSourcePause(source_m);
    }
}

void SoundStream::Stop()
{
    Empty();
    std::string error_l;
    decoder_m->Rewind(error_l);
}

void SoundStream::Empty()
{
    if (source_m != 0 && OpenALState::IsCurrent(generation_m))
    {
        alSourceStop(source_m);
        alSourcei(source_m, AL_BUFFER, 0);
    }
    std::fill(std::begin(bytes_m), std::end(bytes_m), 0u);
    active_m = false;
    ended_m = false;
}

// The frames decoded before a fault are queued with the fault told.
bool SoundStream::Queue(unsigned int buffer_p, std::string& error_p)
{
    const int channels_l = decoder_m->Channels();
    long filled_l = 0;
    bool rewound_l = false;
    while (filled_l < bufferFrames_m && !ended_m && error_p.empty())
    {
        long got_l = decoder_m->Read(decoded_m.data() + filled_l * channels_l,
                                     bufferFrames_m - filled_l, error_p);
        if (got_l > 0)
        {
            filled_l += got_l;
            rewound_l = false;
        }
        else if (got_l == 0)
        {
            // A loop of a file that gives nothing from its beginning would never fill a buffer.
            ended_m = !looping_m || rewound_l;
            rewound_l = !ended_m && decoder_m->Rewind(error_p);
        }
    }
    if (filled_l > 0)
    {
        const std::size_t bytes_l = static_cast<std::size_t>(filled_l * channels_l) * sizeof(short);
        alBufferData(buffer_p, channels_l == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     decoded_m.data(), static_cast<ALsizei>(bytes_l), decoder_m->Rate());
        alSourceQueueBuffers(source_m, 1, &buffer_p);
        for (int index_l = 0; index_l < buffers_c; ++index_l)
        {
            bytes_m[index_l] = buffers_m[index_l] == buffer_p ? bytes_l : bytes_m[index_l];
        }
    }
    return !ended_m && error_p.empty();
}

// The first count_p buffers of the queue have played: each takes the file's next frames.
void SoundStream::Requeue(int count_p, std::string& error_p)
{
    for (; count_p > 0 && error_p.empty(); --count_p)
    {
        ALuint buffer_l = 0;
        alSourceUnqueueBuffers(source_m, 1, &buffer_l);
        for (int index_l = 0; index_l < buffers_c; ++index_l)
        {
            bytes_m[index_l] = buffers_m[index_l] == buffer_l ? 0 : bytes_m[index_l];
        }
        if (!ended_m)
        {
            Queue(buffer_l, error_p);
        }
    }
}

void SoundStream::Refill(ErrorReport* report_p)
{
    if (!active_m)
    {
        return;
    }
    if (!OpenALState::IsCurrent(generation_m))
    {
        // The device took the source and the buffers with it.
        active_m = false;
        return;
    }
    ALint queued_l = 0;
    alGetSourcei(source_m, AL_BUFFERS_QUEUED, &queued_l);
    ALint processed_l = 0;
    alGetSourcei(source_m, AL_BUFFERS_PROCESSED, &processed_l);
    std::string error_l;
    Requeue(processed_l, error_l);
    ALint state_l = AL_PLAYING;
    alGetSourcei(source_m, AL_SOURCE_STATE, &state_l);
    if (state_l == AL_STOPPED)
    {
        // It ran dry during a long frame, perhaps after the count: the buffers that were still
        // playing then have played too, and a restart would play them again.
        Requeue(queued_l - processed_l, error_l);
    }
    if (!error_l.empty())
    {
        Fail(error_l, report_p);
    }
    if (state_l != AL_STOPPED)
    {
        return;
    }
    alGetSourcei(source_m, AL_BUFFERS_QUEUED, &queued_l);
    if (queued_l > 0)
    {
        // The queue ran dry during a long frame: it plays on from what is queued now.
        alSourcePlay(source_m);
        return;
    }
    Stop();
}

// What was decoded before the damage is queued still, and plays out.
void SoundStream::Fail(const std::string& error_p, ErrorReport* report_p)
{
    ended_m = true;
    if (report_p != nullptr)
    {
        report_p->ReportPlainError("Sound " + std::to_string(soundId_m) +
                                   " stopped streaming: " + error_p);
    }
    else
    {
        pendingError_m = error_p;
    }
}

std::size_t SoundStream::HeldBytes() const
{
    std::size_t held_l = decoded_m.size() * sizeof(short);
    for (std::size_t bytes_l : bytes_m)
    {
        held_l += bytes_l;
    }
    return held_l;
}

void SoundStream::RefillAll(ErrorReport* report_p)
{
    for (SoundStream* stream_l : Streams())
    {
        if (!stream_l->pendingError_m.empty())
        {
            report_p->ReportPlainError("Sound " + std::to_string(stream_l->soundId_m) +
                                       " stopped streaming: " + stream_l->pendingError_m);
            stream_l->pendingError_m.clear();
        }
        stream_l->Refill(report_p);
    }
}
