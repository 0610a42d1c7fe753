#include "SoundManager.h"

#include "AudioDriverChoice.h"
#include "DeviceWatch.h"
#include "ErrorReport.h"
#include "OpenALState.h"
#include "Sound.h"
#include "SoundStream.h"

#include <algorithm>
#include <cmath>
#include <string>

SoundManager* SoundManager::soundManager_m = nullptr;

SoundManager* SoundManager::soundManager_i()
{
    if (soundManager_m == nullptr)
    {
        soundManager_m = new SoundManager();
    }
    return soundManager_m;
}

// The listener starts at the origin, looking along negative z with y up; the six orientation
// values are the forward vector, then the up vector.
SoundManager::SoundManager()
    : listenerPos{0.0f, 0.0f, 0.0f}, listenerVel{0.0f, 0.0f, 0.0f}, listenerOri{0.0f, 0.0f, -1.0f,
                                                                                0.0f, 1.0f, 0.0f},
      shutDown_m(false), masterGain_m(1.0f), watch_m(new DeviceWatch())
{
    errorReport_m = new ErrorReport("SoundManager-Report");
}

SoundManager::~SoundManager()
{
    delete watch_m;
    delete errorReport_m;
}

void SoundManager::InitilizeSoundManager()
{
    // A manager that was shut down stays so; it does not open the device again.
    if (shutDown_m)
    {
        return;
    }
    InitilizeOpenAL();
}

// Start-up ends at the first failed check, once that check has released what it names, so no
// released handle is used again. The manager then runs without sound.
void SoundManager::InitilizeOpenAL()
{
    AudioDriverChoice::BeforeFirstDevice();
    alGetError();
    device_m = alcOpenDevice(nullptr);
    if (alcGetError(device_m) != ALC_NO_ERROR)
    {
        alcCloseDevice(device_m);
        return;
    }
    context_m = alcCreateContext(device_m, nullptr);
    if (context_m == nullptr)
    {
        alcCloseDevice(device_m);
        return;
    }
    if (alcGetError(device_m) != ALC_NO_ERROR)
    {
        alcDestroyContext(context_m);
        alcCloseDevice(device_m);
        return;
    }
    if (alcMakeContextCurrent(context_m) != ALC_TRUE)
    {
        alcDestroyContext(context_m);
        alcCloseDevice(device_m);
        return;
    }
    if (alcGetError(device_m) != ALC_NO_ERROR)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_m);
        alcCloseDevice(device_m);
        return;
    }
    alGetError();
    SetListener();
    if (alGetError() != AL_NO_ERROR)
    {
        DeleteOpenAL();
        return;
    }
    OpenALState::ContextMade();
    watch_m->Watch(device_m);
}

// Needed for each new context, which begins with OpenAL's default listener.
void SoundManager::SetListener()
{
    alListenerfv(AL_POSITION, listenerPos);
    alListenerfv(AL_VELOCITY, listenerVel);
    alListenerfv(AL_ORIENTATION, listenerOri);
}

// Works from whatever context is current, so after a failed start-up it does nothing.
void SoundManager::DeleteOpenAL()
{
    alGetError();
    context_m = alcGetCurrentContext();
    if (context_m == nullptr)
    {
        return;
    }
    device_m = alcGetContextsDevice(context_m);
    if (device_m == nullptr)
    {
        return;
    }
    alcSuspendContext(context_m);
    alcDestroyContext(context_m);
    alcCloseDevice(device_m);
}

void SoundManager::InitializeSound(Sound* someSound_p)
{
    if (someSound_p == nullptr || shutDown_m)
    {
        return;
    }
    someSound_p->Initialize();
    AddThing(someSound_p);
    // A sound not registered when a device came back was passed over by the walk in UpdateSound;
    // it catches up here.
    RestoreSound(someSound_p);
}

void SoundManager::DestorySound(Sound* someSound_p)
{
    if (someSound_p == nullptr || shutDown_m)
    {
        return;
    }
    someSound_p->Destory();
    RemoveThing(someSound_p);
}

void SoundManager::AssignSource(Sound* tempSound_p, bool loopSound_p)
{
    if (tempSound_p == nullptr || shutDown_m)
    {
        return;
    }
    // The device that comes back gives the source.
    if (OpenALState::IsAwaited())
    {
        tempSound_p->AwaitSource(loopSound_p);
        return;
    }
    // The upload comes before the source, because ConfigureSource attaches whatever buffer the
    // sound has at that moment.
    tempSound_p->Refresh();
    ALuint tempSource_l = 0;
    // An error left pending by an earlier call must not be taken for the generation's own.
    alGetError();
    alGenSources(1, &tempSource_l);
    if (alGetError() != AL_NO_ERROR)
    {
        // The sound keeps its settings but no new source is configured; the game goes on.
        ReportUnserved(tempSound_p);
        return;
    }
    tempSound_p->ConfigureSource(tempSource_l, loopSound_p);
}

// Without a device no sound has a source, and that is no news for the report.
void SoundManager::ReportUnserved(Sound* sound_p)
{
    ALCcontext* context_l = alcGetCurrentContext();
    int id_l = sound_p->GetID();
    // Each sound is reported once, however often it asks, so a full device does not flood the
    // report.
    if (context_l == nullptr ||
        std::find(unservedSounds_m.begin(), unservedSounds_m.end(), id_l) != unservedSounds_m.end())
    {
        return;
    }
    unservedSounds_m.push_back(id_l);
    ALCint mono_l = 0;
    ALCint stereo_l = 0;
    ALCdevice* device_l = alcGetContextsDevice(context_l);
    alcGetIntegerv(device_l, ALC_MONO_SOURCES, 1, &mono_l);
    alcGetIntegerv(device_l, ALC_STEREO_SOURCES, 1, &stereo_l);
    // The two limits are added: 255 mono and 1 stereo source are reported as 256.
    errorReport_m->ReportPlainError(
        "Sound " + std::to_string(id_l) + " got no source: the audio device has " +
        std::to_string(mono_l + stereo_l) + " and all are in use; it cannot be heard");
}

// After the shut-down the registered sounds may be gone already: nothing is looked up.
Sound* SoundManager::FindSound(Sound* soundToFind_p)
{
    if (shutDown_m)
    {
        return nullptr;
    }
    // Only sounds are registered here, so whatever is found is a sound.
    return static_cast<Sound*>(Find(soundToFind_p));
}

void SoundManager::Play(Sound* soundToPlay_p)
{
    Sound* tempSound_l = FindSound(soundToPlay_p);
    if (tempSound_l != nullptr)
    {
        tempSound_l->StartPlaying();
    }
}

void SoundManager::Pause(Sound* soundToPause_p)
{
    Sound* tempSound_l = FindSound(soundToPause_p);
    if (tempSound_l != nullptr)
    {
        tempSound_l->PausePlaying();
    }
}

void SoundManager::Restart(Sound* soundToRestart_p)
{
    Sound* tempSound_l = FindSound(soundToRestart_p);
    if (tempSound_l != nullptr)
    {
        tempSound_l->RestartPlaying();
    }
}

void SoundManager::Stop(Sound* soundToStop_p)
{
    Sound* tempSound_l = FindSound(soundToStop_p);
    if (tempSound_l != nullptr)
    {
        tempSound_l->StopPlaying();
    }
}

void SoundManager::SetMasterGain(float gain_p)
{
    if (shutDown_m || !std::isfinite(gain_p) || gain_p < 0.0f)
    {
        return;
    }
    // Kept even when no device is open; UpdateSound sets it on the context of a device that comes
    // back.
    masterGain_m = gain_p;
    if (OpenALState::IsOpen())
    {
        alListenerf(AL_GAIN, masterGain_m);
    }
}

float SoundManager::GetMasterGain()
{
    return masterGain_m;
}

void SoundManager::UpdateSound()
{
    if (shutDown_m)
    {
        return;
    }
    switch (watch_m->Update(context_m, device_m))
    {
    // The sounds are left untouched: their stored settings and old generation are what
    // RestoreSound later works from.
    case DeviceWatch::Lost:
        errorReport_m->ReportPlainError(
            "The audio device was disconnected: the game runs on without sound while the "
            "default device is opened again, tried once a second");
        break;
    case DeviceWatch::Back:
        alGetError();
        // Listener and master gain go first, so that no restored loop starts with the new
        // context's defaults.
        SetListener();
        alListenerf(AL_GAIN, masterGain_m);
        // GetNextThing takes no argument, so the place in the walk is kept outside this loop;
        // RestoreSound must not begin another walk.
        for (Thing* thing_l = GetFristThing(); thing_l != nullptr; thing_l = GetNextThing())
        {
            RestoreSound(static_cast<Sound*>(thing_l));
        }
        break;
    case DeviceWatch::Nothing:
        break;
    }
    // Runs after the switch, so streams restarted in this update are refilled in the same one.
    SoundStream::RefillAll(errorReport_m);
}

// What the sound was asked to do was kept in it for the next device.
void SoundManager::RestoreSound(Sound* sound_p)
{
    if (!OpenALState::IsOpen())
    {
        return;
    }
    // Done for sounds without a lost source too, so that their buffer is ready when one is
    // assigned.
    sound_p->Refresh();
    if (!sound_p->LostItsSource())
    {
        return;
    }
    AssignSource(sound_p, sound_p->looping_m);
    // AssignSource may have failed. The generation is then still the old one, and the second test
    // keeps a stale source number from being played.
    if (sound_p->LoopsAndWasPlaying() && !sound_p->LostItsSource())
    {
        sound_p->StartPlaying();
    }
}

// Not deleted, as the sprite manager is not: see its DestroySpriteManager.
void SoundManager::DestroySoundManager()
{
    if (shutDown_m)
    {
        return;
    }
    // The watch is told while the device it was given is still open.
    watch_m->Abandon();
    DeleteOpenAL();
    // From here on, sounds that are destroyed later ask OpenALState first and leave the closed
    // device alone.
    OpenALState::ContextGone(OpenALState::Reopening::None);
    delete errorReport_m;
    // Cleared because the destructor deletes the report as well; deleting null does nothing.
    errorReport_m = nullptr;
    CloseReport();
    shutDown_m = true;
}
