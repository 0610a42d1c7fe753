// What a scripted run does between frames: window messages, each to be dispatched before the
// ticks of a given frame, and the test's own code to run before them (frames count from 0;
// with one tick a frame, a frame is a tick). Keys and buttons go by their names in
// DeviceInput.h, which this header brings: RIGHTARROW_KEYBOARD, LEFTBUTTON_MOUSE…
#ifndef ORRIVANE_TESTKIT_SCRIPT_H
#define ORRIVANE_TESTKIT_SCRIPT_H

#include "DeviceInput.h"
#include "WindowSystem.h"

#include <functional>
#include <string>
#include <utility>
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
    Script& KeyDown(int frame_p, unsigned int key_p);
    Script& KeyUp(int frame_p, unsigned int key_p);
    // Down before frame from_p, up again before frame from_p + frames_p.
    Script& HoldKey(int from_p, int frames_p, unsigned int key_p);
    Script& MouseMove(int frame_p, int x_p, int y_p);
    // button_p is LEFTBUTTON_MOUSE, RIGHTBUTTON_MOUSE, MIDDLEBUTTON_MOUSE, BACKBUTTON_MOUSE or
    // FORWARDBUTTON_MOUSE; any other code makes the script one that is refused.
    Script& ButtonDown(int frame_p, unsigned int button_p, int x_p, int y_p);
    Script& ButtonUp(int frame_p, unsigned int button_p, int x_p, int y_p);
    // Text typed as the keyboard and the input method would type it: one WM_CHAR for each
    // UTF-16 code unit (a character beyond the 16-bit plane is two). Text that is not UTF-8
    // makes the script one that is refused. (On Windows the loop's TranslateMessage also makes
    // characters of the keys a script presses, as it does of real ones.)
    Script& TypeText(int frame_p, const std::string& utf8_p);
    // The wheel turned by notches_p (positive away from the user) with the pointer at
    // (x_p, y_p): one WM_MOUSEWHEEL of notches_p × WHEEL_DELTA, carrying the buttons, Shift and
    // Ctrl held as the other mouse messages do. The position goes into the message as given
    // (Win32 gives it on the screen); the framework reads only the turn.
    Script& TurnWheel(int frame_p, int notches_p, int x_p, int y_p);
    Script& Activation(int frame_p, bool active_p);
    // The window's close box.
    Script& CloseRequest(int frame_p);
    // Runs callback_p after the previous frame's swap (for frame 0, after Initialize), before
    // the frame's messages are dispatched and before its ticks; a frame's callbacks run in
    // the order they were added.
    Script& At(int frame_p, std::function<void()> callback_p);

    // The messages of one frame, in the order they were added. The mouse messages carry the
    // buttons, Shift and Ctrl held after them (MK_*), as the layer's own do.
    std::vector<InputMessage> MessagesAt(int frame_p) const;
    void RunCallbacksAt(int frame_p) const;
    // Why the script cannot be run; empty when it can.
    const std::string& Problem() const { return problem_m; }

private:
    Script& Add(int frame_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
    enum class Press
    {
        Down,
        Up
    };

    Script& Button(int frame_p, unsigned int button_p, Press press_p, int x_p, int y_p);

    std::vector<InputMessage> messages_m;
    std::vector<std::pair<int, std::function<void()>>> callbacks_m;
    std::string problem_m;
};
} // namespace OrrivaneTestKit

#endif
