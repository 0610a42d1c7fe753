/*
 * Repeats the sound update and the test's step until the steady clock passes the end; a length of
 * zero or less runs no frame.
 */
#include "FrameLoop.h"

#include "SoundManager.h"

#include <chrono>
#include <thread>

void RunSoundFrames(SoundManager* manager_p, double seconds_p,
                    const std::function<void()>& eachFrame_p)
{
    auto end_l = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds_p);
    while (std::chrono::steady_clock::now() < end_l)
    {
        manager_p->UpdateSound();
        // Calling an empty std::function would throw.
        if (eachFrame_p)
        {
            eachFrame_p();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
