// The real backend's game controllers, over SDL's game-controller layer: each controller is
// opened as it is added and kept in the lowest free user slot until it is removed.
#ifndef ORRIVANE_SDLGAMEPADS_H
#define ORRIVANE_SDLGAMEPADS_H

#include "NativeGamepad.h"
#include "WindowSystem.h"

#include <SDL.h>

class SdlGamepads
{
public:
    // Takes the additions and removals among SDL's events; ignores the rest.
    void Notice(const SDL_Event& event_p);
    // Starts SDL's controllers the first time it is asked.
    bool Read(DWORD slot_p, NativeGamepad& pad_p);

private:
    static const int slotCount_m = XUSER_MAX_COUNT;

    void Start();
    void OpenAdded();
    bool Holds(SDL_JoystickID instance_p) const;
    void Close(int slot_p);

    bool startTried_m = false;
    bool started_m = false;
    SDL_GameController* slots_m[slotCount_m] = {};
};

#endif
