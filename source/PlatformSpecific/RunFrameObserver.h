// Told of every frame the loop runs once it is complete in the back buffer, the window's
// context current, just before the swap: where a headless runner reads its frames back.
#ifndef ORRIVANE_RUNFRAMEOBSERVER_H
#define ORRIVANE_RUNFRAMEOBSERVER_H

#include "WindowSystem.h"

class RunFrameObserver
{
public:
    virtual void FrameDrawn(HWND window_p) = 0;

protected:
    ~RunFrameObserver() = default;
};

#endif
