// SDL events in the layer's own terms.
#ifndef ORRIVANE_SDLEVENTS_H
#define ORRIVANE_SDLEVENTS_H

#include "Backend.h"

#include <SDL.h>

class SdlEvents
{
public:
    // Hands the event to the sink when it means something to a window; others are dropped.
    static void Translate(const SDL_Event& event_p, NativeEventSink& sink_p);
};

#endif
