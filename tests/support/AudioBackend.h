// A test fixture that chooses the OpenAL backend for the test's process before the sound
// manager opens the device. OpenAL reads its configuration once per process, so each test
// runs in a process of its own (ctest runs every discovered test alone).
#ifndef ORRIVANE_TESTS_AUDIOBACKEND_H
#define ORRIVANE_TESTS_AUDIOBACKEND_H

#include "FreshDirectory.h"

#include <string>

class SoundManager;

class AudioBackend : public FreshDirectory
{
protected:
    // Everything played is written to WaveOutput(), or to the file given: 32-bit float stereo at
    // 44.1 kHz.
    void UseWaveOutput();
    void UseWaveOutput(const std::string& file_p);
    // A working device that plays nothing.
    void UseSilentDevice();
    // OpenAL gets the given backend list and configuration text, so no device opens.
    void UseNoDevice(const std::string& drivers_p, const std::string& configuration_p);

    // The sound manager, started on the backend chosen.
    static SoundManager* StartSoundManager();

    std::string WaveOutput() const;
    // The page a report of this name holds after a life without entries.
    std::string PageWithoutEntries(const std::string& reportName_p);
    // The header section of such a page: what the file holds while its owner lives.
    static std::string HeaderOf(const std::string& page_p);

private:
    void Configure(const std::string& drivers_p, const std::string& configuration_p);
};

#endif
