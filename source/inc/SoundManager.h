// The resource manager for sounds and the framework's only user of OpenAL. Start-up opens the
// default device, makes one context current and sets the listener at the origin, at rest,
// facing negative z with y up. Games register their sounds, have a source assigned to each,
// and play, pause, restart or stop a registered sound by its identifier. OpenAL failures are
// answered by releasing what was acquired, silently: without a device every operation still
// returns. A device that goes away during play is written in the report once; the game runs
// on silently while the default device is opened again, and the one that comes back is given
// the listener, the registered sounds with their sources, and the looping sounds that were
// playing. The sounds belong to the game and are never deleted here.
#ifndef ORRIVANE_SOUNDMANAGER_H
#define ORRIVANE_SOUNDMANAGER_H

#include "ResourceManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

class DeviceWatch;
class ErrorReport;
class Sound;

class SoundManager final : public ResourceManager
{
public:
    static SoundManager* soundManager_i();

    void InitilizeSoundManager();
    void InitializeSound(Sound* someSound_p);
    void DestorySound(Sound* someSound_p);
    // Gives the sound a new source from its buffer, position, velocity, gain and pitch. A source
    // it held before is left as it is. The sound need not be registered; it must not be null. Past
    // the device's source limit the sound keeps no source, and the report says so once for
    // that sound.
    void AssignSource(Sound* tempSound_p, bool loopSound_p);
    // These act on the newest registered sound with the argument's identifier.
    void Play(Sound* soundToPlay_p);
    void Pause(Sound* soundToPause_p);
    void Restart(Sound* soundToRestart_p);
    void Stop(Sound* soundToStop_p);
    // The listener's gain, which scales every sound: 1 by default, 0.5 at half the amplitude. A
    // negative or infinite gain, or not a number, is ignored.
    void SetMasterGain(float gain_p);
    float GetMasterGain();
    // Once a frame, from the loop: refills the streamed sounds, asks whether the device is still
    // there, and after a loss takes a new device once one has been opened. Never waits.
    void UpdateSound();
    // Closes the audio device and finishes the manager's reports. The manager stays, shut
    // down: every later call does nothing, so a game's global objects may still call it as
    // the process ends.
    void DestroySoundManager();

private:
    SoundManager();
    ~SoundManager() override;
    SoundManager(const SoundManager&);
    SoundManager& operator=(const SoundManager&);

    void InitilizeOpenAL();
    void DeleteOpenAL();
    void SetListener();
    // Gives a sound loaded or sourced for an older context what it had.
    void RestoreSound(Sound* sound_p);
    // The registered sound with the identifier of soundToFind_p, or null.
    Sound* FindSound(Sound* soundToFind_p);
    void ReportUnserved(Sound* sound_p);

    static SoundManager* soundManager_m;
    ALCcontext* context_m;
    ALCdevice* device_m;
    ALfloat listenerPos[3];
    ALfloat listenerVel[3];
    ALfloat listenerOri[6];
    ErrorReport* errorReport_m;
    bool shutDown_m;
    ALfloat masterGain_m;
    DeviceWatch* watch_m;
    // The identifiers of the sounds the report told of as left without a source.
    std::vector<int> unservedSounds_m;
};

#endif
