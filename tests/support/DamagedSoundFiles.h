// Damaged copies of sound files, each with the parts of the reason a load must refuse it with,
// made from good originals in the test's folder; the sound manager runs on OpenAL's silent
// device. Shared by the tests of what a load says and of what it leaves on the heap.
#ifndef ORRIVANE_TESTS_DAMAGEDSOUNDFILES_H
#define ORRIVANE_TESTS_DAMAGEDSOUNDFILES_H

#include "AudioBackend.h"
#include "OggEdits.h"

#include <functional>
#include <string>
#include <vector>

struct DamagedFile
{
    const char* name_m;
    std::function<std::string()> make_m; // writes the file, gives its name
    // Each part in this order: the reason names the file, the fault and what is known of it.
    std::vector<std::string> reason_m;
};

class DamagedSoundFiles : public AudioBackend
{
protected:
    void SetUp() override;
    void TearDown() override;

    // WAV, IMA ADPCM and FLAC files, then the Ogg Vorbis ones.
    std::vector<DamagedFile> DamagedFiles() const;
    // Ogg files that fail at each stage: the pages, the Vorbis headers, the sound.
    std::vector<DamagedFile> DamagedOggFiles() const;
    // Its original is written when the file is made: MP3 needs an encoder that not every
    // build's libsndfile has.
    static DamagedFile CutMp3();

    SoundManager* manager_m = nullptr;

private:
    std::string wave_m;
    std::size_t dataAt_m = 0;
    std::string ogg_m;
    std::vector<OggPageSpan> pages_m;
};

#endif
