// What the user and the system do to a game's window and its process in a loop test, each the
// platform's own way: LoopInput.cpp on Linux as native events of the layer's null backend, which
// its window turns into messages; LoopInputWin32.cpp on Windows as the window messages Win32 posts
// for them, to a real window. Each arrives at the loop's next look at its queue.
#ifndef ORRIVANE_TESTS_LOOPINPUT_H
#define ORRIVANE_TESTS_LOOPINPUT_H

#include "WindowSystem.h"

#include <functional>
#include <string>

class LoopInput
{
public:
    // The window the game is given: the null backend's on Linux; on Windows a real one whose
    // client area is 800 × 600, as the null backend's is.
    static void UseTestWindow();
    // This process's game window, or null.
    static HWND GameWindow();

    static void KeyDown(int virtualKey_p, bool repeat_p = false);
    static void KeyUp(int virtualKey_p);
    // One character typed, as the keyboard layout or the input method makes it: WM_CHAR, in
    // two messages for a character beyond the 16-bit plane.
    static void Type(char32_t character_p);
    // Notches away from the user are positive.
    static void Wheel(int notches_p);
    static void FocusLost();
    static void FocusGained();
    static void CloseBox();

    // Ends the process at once, as the system's kill does (SIGKILL on Linux, TerminateProcess
    // on Windows); Killed tells a process's status after it.
    [[noreturn]] static void KillProcess();
    static std::function<bool(int)> Killed();

    // The reason the system gives for a file that cannot be made in a folder that does not
    // exist.
    static std::string MissingFolderReason();
};

#endif
