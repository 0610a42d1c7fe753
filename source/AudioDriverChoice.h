// Which of OpenAL Soft's audio drivers the framework lets it try, chosen once before its first
// call (it reads ALSOFT_DRIVERS once). A machine without a sound card leaves only the sound
// servers, which may play without one: ALSA would fail on it after printing nine lines of its
// own to stderr. A choice already made in ALSOFT_DRIVERS is kept. One file a platform.
#ifndef ORRIVANE_AUDIODRIVERCHOICE_H
#define ORRIVANE_AUDIODRIVERCHOICE_H

class AudioDriverChoice final
{
public:
    static void BeforeFirstDevice();
};

#endif
