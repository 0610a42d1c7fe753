// Frames for the sound tests, as the loop runs them: the sound manager's per-frame call about
// every 5 ms, and the test's own step after each.
#ifndef ORRIVANE_TESTS_FRAMELOOP_H
#define ORRIVANE_TESTS_FRAMELOOP_H

#include <functional>

class SoundManager;

void RunSoundFrames(SoundManager* manager_p, double seconds_p,
                    const std::function<void()>& eachFrame_p = {});

#endif
