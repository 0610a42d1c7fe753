// The one table from the desktop's keys to virtual-key codes and keyboard scan codes.
#ifndef ORRIVANE_KEYCODES_H
#define ORRIVANE_KEYCODES_H

#include <SDL.h>

class KeyCodes
{
public:
    // The virtual-key code of a key as the keyboard layout names it; 0 for keys with none.
    static int VirtualKey(SDL_Keycode key_p);
    // The scan code of a key by its place on the keyboard, 0xE0nn for the extended keys.
    static int ScanCode(SDL_Scancode place_p);
};

#endif
