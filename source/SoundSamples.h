// The decoded samples of a loaded sound and the OpenAL buffer made from them. The samples stay
// in memory after the upload, so that a device opened after a loss can be given them again.
// Sounds that play the same samples share one of these (Sound::ShareSoundOf); the last to let
// go deletes the buffer. Private to the framework.
#ifndef ORRIVANE_SOUNDSAMPLES_H
#define ORRIVANE_SOUNDSAMPLES_H

#include "DecodedSound.h"

#include <cstddef>
#include <memory>
#include <string>

class SoundSamples
{
public:
    // Null, with a reason that names the file, when the file cannot be decoded.
    static std::shared_ptr<SoundSamples> Decode(const std::string& file_p, std::string& error_p);
    explicit SoundSamples(DecodedSound&& decoded_p);
    ~SoundSamples();

    // Gives the samples to the current context unless it has them already.
    bool Upload(std::string& error_p);
    // The buffer in the current context, or 0 before the upload.
    unsigned int Buffer() const;
    // The bytes of samples kept here; OpenAL's buffer holds as many again.
    std::size_t Bytes() const;

private:
    SoundSamples(const SoundSamples&);
    SoundSamples& operator=(const SoundSamples&);

    DecodedSound decoded_m;
    unsigned int buffer_m;
    unsigned int generation_m;
};

#endif
