#include "AudioBackend.h"

#include "SoundManager.h"

#include "Environment.h"
#include "ErrorReport.h"

#include <fstream>

void AudioBackend::Configure(const std::string& drivers_p, const std::string& configuration_p)
{
    std::string file_l = (directory_m / "alsoft.conf").string();
    std::ofstream(file_l) << configuration_p;
    Environment::Set("ALSOFT_CONF", file_l);
    Environment::Set("ALSOFT_DRIVERS", drivers_p);
}

void AudioBackend::UseWaveOutput()
{
    UseWaveOutput(WaveOutput());
}

void AudioBackend::UseWaveOutput(const std::string& file_p)
{
    Configure("wave", "[general]\nfrequency = 44100\nchannels = stereo\nhrtf = false\n"
                      "[wave]\nfile = " +
                          file_p + "\n");
}

void AudioBackend::UseSilentDevice()
{
    Configure("null", "");
}

void AudioBackend::UseNoDevice(const std::string& drivers_p, const std::string& configuration_p)
{
    Configure(drivers_p, configuration_p);
}

std::string AudioBackend::WaveOutput() const
{
    return (directory_m / "output.wav").string();
}

std::string AudioBackend::PageWithoutEntries(const std::string& reportName_p)
{
    // The report is read back by a relative name, so a directory of its own keeps this page apart
    // from one of the same name in the test's directory.
    std::filesystem::path here_l = std::filesystem::current_path();
    std::filesystem::path elsewhere_l = directory_m / "expected";
    std::filesystem::create_directory(elsewhere_l);
    std::filesystem::current_path(elsewhere_l);
    // Construction and destruction come together, so the page is read only after the destructor
    // has finished.
    delete new ErrorReport(reportName_p);
    std::string page_l = ReadFile(reportName_p + ".html");
    std::filesystem::current_path(here_l);
    return page_l;
}

std::string AudioBackend::HeaderOf(const std::string& page_p)
{
    // Through the line's end, "\n" or the "\r\n" of Windows.
    std::size_t at_l = page_p.find("<tr class=\"content\">");
    std::size_t end_l = at_l == std::string::npos ? at_l : page_p.find('\n', at_l);
    return end_l == std::string::npos ? page_p : page_p.substr(0, end_l + 1);
}

SoundManager* AudioBackend::StartSoundManager()
{
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    return manager_l;
}
