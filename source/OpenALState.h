// What the framework's OpenAL names may rely on. A new context hands out the same buffer and
// source numbers again from the start, so a name is used only in the context that made it: each
// context the sound manager makes is a new generation, and whoever keeps a name keeps its
// generation with it. While a lost device is awaited, sounds keep what the game asks of them
// for the device that comes back. Asking makes no OpenAL call. Private to the framework.
#ifndef ORRIVANE_OPENALSTATE_H
#define ORRIVANE_OPENALSTATE_H

class OpenALState
{
public:
    static unsigned int Generation();
    // Whether names of this generation belong to the context that is current now.
    static bool IsCurrent(unsigned int generation_p);
    static bool IsOpen();
    // A device was lost and the sound manager is opening one again.
    static bool IsAwaited();

    // Whether the sound manager opens a device again after the context is gone.
    enum class Reopening
    {
        None,
        Awaited
    };

    // The sound manager's news.
    static void ContextMade();
    static void ContextGone(Reopening reopening_p);

private:
    static unsigned int generation_m;
    static bool open_m;
    static bool awaited_m;
};

#endif
