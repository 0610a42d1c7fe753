// Input for a scripted run: window messages, each to be dispatched before the ticks of a
// given frame (frames count from 0; with one tick a frame, a frame is a tick).
#ifndef ORRIVANE_TESTKIT_SCRIPT_H
#define ORRIVANE_TESTKIT_SCRIPT_H

#include "WindowSystem.h"

#include <vector>

namespace OrrivaneTestKit
{
struct InputMessage
{
    int frame;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Script
{
public:
    Script& KeyDown(int frame_p, int virtualKey_p);
    Script& KeyUp(int frame_p, int virtualKey_p);
    // Down before frame from_p, up again before frame from_p + frames_p.
    Script& HoldKey(int from_p, int frames_p, int virtualKey_p);
    Script& MouseMove(int frame_p, int x_p, int y_p);
    // button_p is MK_LBUTTON, MK_RBUTTON or MK_MBUTTON.
    Script& ButtonDown(int frame_p, int button_p, int x_p, int y_p);
    Script& ButtonUp(int frame_p, int button_p, int x_p, int y_p);
    Script& Activation(int frame_p, bool active_p);
    // The window's close box.
    Script& CloseRequest(int frame_p);

    // The messages of one frame, in the order they were added.
    std::vector<InputMessage> At(int frame_p) const;

private:
    Script& Add(int frame_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);

    std::vector<InputMessage> messages_m;
};
} // namespace OrrivaneTestKit

#endif
