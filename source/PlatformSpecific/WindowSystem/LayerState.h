// Everything the layer keeps between two calls, in one place: the backend in use, the hooks
// a game attached, and the session on that backend (windows, classes, the queue, rendering
// contexts, held keys), which starts afresh as a whole.
#ifndef ORRIVANE_LAYERSTATE_H
#define ORRIVANE_LAYERSTATE_H

#include "Backend.h"
#include "ContextTable.h"
#include "EventTranslator.h"
#include "LayerHooks.h"
#include "MessageQueue.h"
#include "WindowClassRegistry.h"
#include "WindowTable.h"

struct LayerSession
{
    WindowTable windows_m;
    WindowClassRegistry classes_m;
    MessageQueue queue_m;
    ContextTable contexts_m;
    EventTranslator translator_m;
    // Each slot's last state and packet number, so the number moves only when the state does.
    XINPUT_STATE gamepadStates_m[XUSER_MAX_COUNT] = {};
};

class LayerState
{
public:
    // The desktop's backend unless another was chosen.
    Backend& CurrentBackend();
    // Drops the session without sending any message: its contexts and windows are deleted
    // on the backend that made them, and the next call works on backend_p (null: the
    // desktop's). The hooks stay.
    void StartAfresh(Backend* backend_p);

    LayerSession session_m;
    LayerHooks hooks_m;

private:
    Backend* backend_m = nullptr;
};

// The one layer state of the program.
LayerState& Layer();

// What the services work on: the session and the backend of that state.
inline LayerSession& CurrentSession()
{
    return Layer().session_m;
}

inline Backend& CurrentBackend()
{
    return Layer().CurrentBackend();
}

#endif
