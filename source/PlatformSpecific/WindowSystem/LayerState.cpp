/*
 * Holds the program's single layer state, and ends one session before the next backend takes over.
 */
#include "LayerState.h"

#include "SdlBackend.h"

Backend& LayerState::CurrentBackend()
{
    if (backend_m != nullptr)
    {
        return *backend_m;
    }
    static SdlBackend desktop_l;
    return desktop_l;
}

void LayerState::StartAfresh(Backend* backend_p)
{
    // CurrentBackend() must still name the old backend for both deletions, so backend_m changes
    // last.
    session_m.contexts_m.DeleteNativeContexts(CurrentBackend());
    session_m.windows_m.DestroyNativeWindows(CurrentBackend());
    session_m = LayerSession();
    backend_m = backend_p;
}

LayerState& Layer()
{
    static LayerState state_l;
    return state_l;
}
