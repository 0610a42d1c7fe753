/*
 * Starts a sound manager on wave output before each test, and destroys it before the file it wrote
 * is read.
 */
#include "WaveOutputTest.h"

#include "SoundManager.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

void WaveOutputTest::SetUp()
{
    AudioBackend::SetUp();
    UseWaveOutput();
    manager_m = StartSoundManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
}

RenderedSound WaveOutputTest::FinishAndListen(double windowSeconds_p)
{
    manager_m->DestroySoundManager();
    return RenderedSound(WaveOutput(), windowSeconds_p);
}
