// A sound test whose sound manager plays into OpenAL's wave backend, so what it played can be
// listened to once the manager has ended.
#ifndef ORRIVANE_TESTS_WAVEOUTPUTTEST_H
#define ORRIVANE_TESTS_WAVEOUTPUTTEST_H

#include "AudioBackend.h"
#include "RenderedSound.h"

class WaveOutputTest : public AudioBackend
{
protected:
    void SetUp() override;
    // Ends the sound manager, which closes the wave file, and reads what it holds.
    RenderedSound FinishAndListen(double windowSeconds_p = 0.01);

    SoundManager* manager_m = nullptr;
};

#endif
