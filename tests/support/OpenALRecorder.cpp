/*
 * Stands between the framework and OpenAL: the linker sends each wrapped call to a __wrap_
 * function, which logs it through Enter and passes it on to the __real_ one. Enter also counts
 * down to the failure that FailCall arranged, and the wrappers that use its answer then pass
 * arguments OpenAL must reject, or report an error themselves. Everything noted sits in one
 * Recorder for the whole process. ClearCalls empties only the log; live devices and contexts,
 * destructions and close results carry on from test to test.
 */
#include "OpenALRecorder.h"

#include <algorithm>
#include <set>

extern "C"
{
    // With --wrap, the linker resolves these names to the library's own functions. Calling the
    // plain name inside a wrapper would lead back to the wrapper.
    ALCdevice* __real_alcOpenDevice(const ALCchar* deviceName_p);
    ALCcontext* __real_alcCreateContext(ALCdevice* device_p, const ALCint* attributes_p);
    ALCboolean __real_alcMakeContextCurrent(ALCcontext* context_p);
    ALCenum __real_alcGetError(ALCdevice* device_p);
    ALCcontext* __real_alcGetCurrentContext();
    ALCdevice* __real_alcGetContextsDevice(ALCcontext* context_p);
    void __real_alcSuspendContext(ALCcontext* context_p);
    void __real_alcDestroyContext(ALCcontext* context_p);
    ALCboolean __real_alcCloseDevice(ALCdevice* device_p);
    ALenum __real_alGetError();
    void __real_alListenerfv(ALenum parameter_p, const ALfloat* values_p);
    void __real_alGenSources(ALsizei count_p, ALuint* sources_p);
    void __real_alSourcei(ALuint source_p, ALenum parameter_p, ALint value_p);
    void __real_alSourcef(ALuint source_p, ALenum parameter_p, ALfloat value_p);
    void __real_alSourcefv(ALuint source_p, ALenum parameter_p, const ALfloat* values_p);
    void __real_alSourcePlay(ALuint source_p);
    void __real_alSourcePause(ALuint source_p);
    void __real_alSourceStop(ALuint source_p);
}

namespace
{
struct Recorder
{
    std::vector<std::string> calls_m;
    std::string failingFunction_m;
    // Zero means that no failure is pending.
    int callsUntilFailure_m = 0;
    // Filled when a device is opened and emptied only when closing it succeeds, so what remains
    // here is still alive.
    std::set<ALCdevice*> devices_m;
    std::set<ALCcontext*> contexts_m;
    std::vector<OpenALRecorder::Destruction> destructions_m;
    std::vector<ALCboolean> closeResults_m;
};

Recorder& TheRecorder()
{
    // Built on first use, so it is ready even for a call made while other static objects are being
    // set up.
    static Recorder recorder_l;
    return recorder_l;
}

// Logs the call and tells whether this is the call that is to fail.
bool Enter(const std::string& function_p, const std::string& argument_p = "")
{
    Recorder& recorder_l = TheRecorder();
    recorder_l.calls_m.push_back(argument_p.empty() ? function_p : function_p + " " + argument_p);
    // Calls of other functions do not count towards the failure, and neither do calls after it has
    // happened.
    if (function_p != recorder_l.failingFunction_m || recorder_l.callsUntilFailure_m <= 0)
    {
        return false;
    }
    // After FailCall("alGenSources", 2) the first call takes the count from 2 to 1 and succeeds,
    // the second takes it to 0 and fails, and later ones succeed again.
    return --recorder_l.callsUntilFailure_m == 0;
}

// Any address OpenAL has not handed out.
int notAContext_g = 0;
} // namespace

namespace OpenALRecorder
{
void FailCall(const std::string& function_p, int callNumber_p)
{
    // There is room for one planned failure, so a second FailCall replaces one that has not
    // happened yet.
    TheRecorder().failingFunction_m = function_p;
    TheRecorder().callsUntilFailure_m = callNumber_p;
}

std::vector<std::string> Calls()
{
    return TheRecorder().calls_m;
}

void ClearCalls()
{
    TheRecorder().calls_m.clear();
}

int LiveDevices()
{
    return static_cast<int>(TheRecorder().devices_m.size());
}

int LiveContexts()
{
    return static_cast<int>(TheRecorder().contexts_m.size());
}

std::vector<Destruction> Destructions()
{
    return TheRecorder().destructions_m;
}

std::vector<ALCboolean> CloseResults()
{
    return TheRecorder().closeResults_m;
}
} // namespace OpenALRecorder

extern "C"
{
    ALCdevice* __wrap_alcOpenDevice(const ALCchar* deviceName_p)
    {
        // A device name that does not exist makes the real library return null, just as it would
        // for missing hardware.
        ALCdevice* device_l = Enter("alcOpenDevice")
                                  ? __real_alcOpenDevice("Orrivane: no device of this name")
                                  : __real_alcOpenDevice(deviceName_p);
        if (device_l != nullptr)
        {
            TheRecorder().devices_m.insert(device_l);
        }
        return device_l;
    }

    ALCcontext* __wrap_alcCreateContext(ALCdevice* device_p, const ALCint* attributes_p)
    {
        // A context cannot be made without a device, so the null device provokes a real failure
        // and leaves nothing to destroy.
        ALCcontext* context_l = Enter("alcCreateContext")
                                    ? __real_alcCreateContext(nullptr, attributes_p)
                                    : __real_alcCreateContext(device_p, attributes_p);
        if (context_l != nullptr)
        {
            TheRecorder().contexts_m.insert(context_l);
        }
        return context_l;
    }

    ALCboolean __wrap_alcMakeContextCurrent(ALCcontext* context_p)
    {
        if (Enter("alcMakeContextCurrent"))
        {
            // The address is not that of a context, so the library refuses it and the context that
            // was current stays so.
            return __real_alcMakeContextCurrent(reinterpret_cast<ALCcontext*>(&notAContext_g));
        }
        return __real_alcMakeContextCurrent(context_p);
    }

    // An error-state check cannot be made to fail for real, so the failing one only says so.
    ALCenum __wrap_alcGetError(ALCdevice* device_p)
    {
        // The real error is fetched even when the result is replaced, since reading it also resets
        // it. Otherwise it would turn up at a later check.
        ALCenum error_l = __real_alcGetError(device_p);
        return Enter("alcGetError") ? ALC_INVALID_VALUE : error_l;
    }

    ALCcontext* __wrap_alcGetCurrentContext()
    {
        // Enter's answer is not used here, so a failure planned for this function leaves the call
        // as it is. The same holds for the other wrappers that ignore the answer.
        Enter("alcGetCurrentContext");
        return __real_alcGetCurrentContext();
    }

    ALCdevice* __wrap_alcGetContextsDevice(ALCcontext* context_p)
    {
        Enter("alcGetContextsDevice");
        return __real_alcGetContextsDevice(context_p);
    }

    void __wrap_alcSuspendContext(ALCcontext* context_p)
    {
        Enter("alcSuspendContext");
        __real_alcSuspendContext(context_p);
    }

    void __wrap_alcDestroyContext(ALCcontext* context_p)
    {
        Enter("alcDestroyContext");
        // This must be asked before the context is destroyed. The __real_ functions keep the
        // recorder's own questions out of the log and out of the countdown.
        bool wasCurrent_l = context_p != nullptr && __real_alcGetCurrentContext() == context_p;
        // The device is looked up while the context still exists, and only for contexts handed out
        // by the wrapper above, because the error of the destruction is read from that device.
        ALCdevice* device_l = context_p != nullptr && TheRecorder().contexts_m.count(context_p) != 0
                                  ? __real_alcGetContextsDevice(context_p)
                                  : nullptr;
        __real_alcDestroyContext(context_p);
        ALCenum error_l = __real_alcGetError(device_l);
        TheRecorder().destructions_m.push_back({wasCurrent_l, error_l});
        // A context whose destruction reported an error stays counted as alive.
        if (error_l == ALC_NO_ERROR)
        {
            TheRecorder().contexts_m.erase(context_p);
        }
    }

    ALCboolean __wrap_alcCloseDevice(ALCdevice* device_p)
    {
        Enter("alcCloseDevice");
        ALCboolean closed_l = __real_alcCloseDevice(device_p);
        TheRecorder().closeResults_m.push_back(closed_l);
        if (closed_l == ALC_TRUE)
        {
            TheRecorder().devices_m.erase(device_p);
        }
        return closed_l;
    }

    ALenum __wrap_alGetError()
    {
        // As with alcGetError, the real error is taken first so that a made-up one does not leave
        // it waiting.
        ALenum error_l = __real_alGetError();
        return Enter("alGetError") ? AL_INVALID_OPERATION : error_l;
    }

    void __wrap_alListenerfv(ALenum parameter_p, const ALfloat* values_p)
    {
        // AL_NONE is no listener parameter, so OpenAL sets its error and leaves the listener
        // unchanged.
        __real_alListenerfv(Enter("alListenerfv") ? AL_NONE : parameter_p, values_p);
    }

    void __wrap_alGenSources(ALsizei count_p, ALuint* sources_p)
    {
        // A negative count is invalid: OpenAL sets its error and creates no sources.
        __real_alGenSources(Enter("alGenSources") ? -1 : count_p, sources_p);
    }

    void __wrap_alSourcei(ALuint source_p, ALenum parameter_p, ALint value_p)
    {
        Enter("alSourcei");
        __real_alSourcei(source_p, parameter_p, value_p);
    }

    void __wrap_alSourcef(ALuint source_p, ALenum parameter_p, ALfloat value_p)
    {
        Enter("alSourcef");
        __real_alSourcef(source_p, parameter_p, value_p);
    }

    void __wrap_alSourcefv(ALuint source_p, ALenum parameter_p, const ALfloat* values_p)
    {
        Enter("alSourcefv");
        __real_alSourcefv(source_p, parameter_p, values_p);
    }

    void __wrap_alSourcePlay(ALuint source_p)
    {
        // The source number goes into the log, as in "alSourcePlay 3", so a test can tell which
        // source was meant.
        Enter("alSourcePlay", std::to_string(source_p));
        __real_alSourcePlay(source_p);
    }

    void __wrap_alSourcePause(ALuint source_p)
    {
        Enter("alSourcePause", std::to_string(source_p));
        __real_alSourcePause(source_p);
    }

    void __wrap_alSourceStop(ALuint source_p)
    {
        Enter("alSourceStop", std::to_string(source_p));
        __real_alSourceStop(source_p);
    }
}
