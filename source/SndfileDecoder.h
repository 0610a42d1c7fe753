// Decodes WAV, FLAC and MP3 files through libsndfile. libsndfile shortens a WAV file that ends
// early to the frames present without a word, so the frames its header declares are asked of
// the header's chunks and compared with those the file holds. Private to the framework.
#ifndef ORRIVANE_SNDFILEDECODER_H
#define ORRIVANE_SNDFILEDECODER_H

#include "DecodedSound.h"

#include <sndfile.h>

#include <string>

class SndfileDecoder
{
public:
    explicit SndfileDecoder(const std::string& file_p);
    ~SndfileDecoder();

    // False, with a reason that names the file and the fault, unless every frame its header
    // declares was decoded without an error.
    bool Decode(DecodedSound& sound_p, std::string& error_p);

    // The frames an open file's header declares; -1 when it does not say.
    static long long DeclaredFrames(SNDFILE* handle_p, const SF_INFO& info_p);
    // False, with a reason that names the cut, for a WAV file of blocks of samples (ADPCM)
    // that ends before its RIFF header says: libsndfile pads a short last block and decodes
    // every frame the fact chunk declares.
    static bool WholeBlocks(const std::string& file_p, SNDFILE* handle_p, const SF_INFO& info_p,
                            std::string& error_p);
    // A sample at full scale 1.0 as 16 bits, clipped.
    static short SixteenBits(float value_p);
    // libsndfile's text, such as "Error : flac decoder lost sync.", as a clause of our own.
    static std::string Clause(const char* text_p);

private:
    SndfileDecoder(const SndfileDecoder&);
    SndfileDecoder& operator=(const SndfileDecoder&);

    static long long DeclaredWaveFrames(SNDFILE* handle_p, const SF_INFO& info_p);
    bool ReadFrames(DecodedSound& sound_p, long long declared_p, std::string& error_p);
    std::string Named() const;

    std::string file_m;
    SNDFILE* handle_m;
    SF_INFO info_m;
};

#endif
