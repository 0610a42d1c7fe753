// How this platform runs a game headless for the kit: one file a platform, chosen by the kit's
// build (KitBackend.cpp on Linux, KitBackendWin32.cpp on Windows).
#ifndef ORRIVANE_TESTKIT_KITBACKEND_H
#define ORRIVANE_TESTKIT_KITBACKEND_H

class KitBackend final
{
public:
    // Called before the game is made. True when its frames are drawn for real and can be read
    // back; false when it runs without drawing.
    static bool UseHeadless();
    // Sets a variable of the process's environment, as the C run-time's getenv reads it.
    static void SetEnvironment(const char* name_p, const char* value_p);
};

#endif
