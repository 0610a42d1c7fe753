// Scripts name keys and buttons as the framework does, and their messages are the ones the
// layer itself makes of the same presses: the MK_* state of buttons, Shift and Ctrl after
// each, and the extra buttons' own messages.
#include "OrrivaneTestKit.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace KeysAndButtons;
using namespace OrrivaneTestKit;

enum class StepKind
{
    Key,
    Button,
    Move
};

// One press, release or move, fed to the layer through NativeEventOf and to a script through
// ScriptOf, so both sides start from the same list.
struct Step
{
    StepKind kind;
    // A key code or a button code, as kind says; a move reads neither this nor down.
    unsigned int code;
    bool down;
    int x;
    int y;
};

struct Presses
{
    const char* name;
    std::vector<Step> steps;
};

// The back button is the layer's first extra button.
NativeButton NativeButtonOf(unsigned int code_p)
{
    // A code not listed falls to the left button, so a new button in the cases needs its own line
    // here or it is sent as a left press.
    switch (code_p)
    {
    case RIGHTBUTTON_MOUSE:
        return NativeButton::Right;
    case MIDDLEBUTTON_MOUSE:
        return NativeButton::Middle;
    case BACKBUTTON_MOUSE:
        return NativeButton::Extra1;
    case FORWARDBUTTON_MOUSE:
        return NativeButton::Extra2;
    default:
        return NativeButton::Left;
    }
}

NativeEvent NativeEventOf(const Step& step_p)
{
    NativeEvent event_l{NativeEventKind::MouseMove};
    if (step_p.kind == StepKind::Key)
    {
        event_l.kind = step_p.down ? NativeEventKind::KeyDown : NativeEventKind::KeyUp;
        event_l.virtualKey = static_cast<int>(step_p.code);
    }
    if (step_p.kind == StepKind::Button)
    {
        event_l.kind = step_p.down ? NativeEventKind::ButtonDown : NativeEventKind::ButtonUp;
        event_l.button = NativeButtonOf(step_p.code);
    }
    event_l.x = step_p.x;
    event_l.y = step_p.y;
    return event_l;
}

bool IsInput(UINT message_p)
{
    // The ranges take in WM_CHAR and the wheel too, so a message of those kinds would be recorded
    // and upset the count.
    return (message_p >= WM_KEYDOWN && message_p <= WM_SYSKEYUP) ||
           (message_p >= WM_MOUSEMOVE && message_p <= WM_XBUTTONDBLCLK);
}

// A window procedure is a plain function with no object to keep state in, so Record collects here
// and LayerMessages empties it for each run.
std::vector<InputMessage> received_s;

LRESULT CALLBACK Record(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    if (IsInput(message_p))
    {
        // The frame is not known here; the test compares the script's frames with the index
        // instead.
        received_s.push_back(InputMessage{0, message_p, wParam_p, lParam_p});
    }
    return DefWindowProcA(window_p, message_p, wParam_p, lParam_p);
}

// The input messages the layer makes of the presses, each taken before the next comes.
std::vector<InputMessage> LayerMessages(const std::vector<Step>& steps_p)
{
    WindowSystemTesting::UseNullBackend();
    WNDCLASSA class_l{};
    class_l.lpfnWndProc = Record;
    class_l.lpszClassName = "ScriptTest";
    RegisterClassA(&class_l);
    HWND window_l = CreateWindowExA(0, "ScriptTest", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                    nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window_l, SW_SHOWDEFAULT);
    // Drops whatever making and showing the window brought in.
    received_s.clear();
    for (const Step& step_l : steps_p)
    {
        WindowSystemTesting::ScriptEvent(window_l, NativeEventOf(step_l));
        MSG message_l{};
        // Emptying the queue after each step keeps the button and key state in a message that of
        // its own step.
        while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE))
        {
            DispatchMessageA(&message_l);
        }
    }
    return received_s;
}

// A step a frame, added last step first: the frames decide the order, not the adding.
Script ScriptOf(const std::vector<Step>& steps_p)
{
    Script script_l;
    // The index is signed so that counting down can end below 0; with no steps it starts at -1 and
    // nothing is added.
    for (int frame_l = static_cast<int>(steps_p.size()) - 1; frame_l >= 0; --frame_l)
    {
        const Step& step_l = steps_p[frame_l];
        bool key_l = step_l.kind == StepKind::Key;
        bool button_l = step_l.kind == StepKind::Button;
        if (key_l && step_l.down)
        {
            script_l.KeyDown(frame_l, step_l.code);
        }
        else if (key_l)
        {
            script_l.KeyUp(frame_l, step_l.code);
        }
        else if (button_l && step_l.down)
        {
            script_l.ButtonDown(frame_l, step_l.code, step_l.x, step_l.y);
        }
        else if (button_l)
        {
            script_l.ButtonUp(frame_l, step_l.code, step_l.x, step_l.y);
        }
        else
        {
            script_l.MouseMove(frame_l, step_l.x, step_l.y);
        }
    }
    return script_l;
}

class ScriptMessagesTest : public testing::TestWithParam<Presses>
{
};

// Key messages' lParam holds the keyboard's scan code, which a script has none of.
TEST_P(ScriptMessagesTest, AreTheLayersOwnMessagesForTheSamePresses)
{
    const std::vector<Step>& steps_l = GetParam().steps;
    Script script_l = ScriptOf(steps_l);
    ASSERT_TRUE(script_l.Problem().empty()) << script_l.Problem();
    std::vector<InputMessage> layer_l = LayerMessages(steps_l);
    std::vector<InputMessage> scripted_l;
    for (int frame_l = 0; frame_l < static_cast<int>(steps_l.size()); ++frame_l)
    {
        for (const InputMessage& message_l : script_l.MessagesAt(frame_l))
        {
            scripted_l.push_back(message_l);
        }
    }
    // Stops here on a difference, since the loop below indexes both lists up to the layer's size.
    ASSERT_EQ(scripted_l.size(), layer_l.size());
    for (std::size_t index_l = 0; index_l < layer_l.size(); ++index_l)
    {
        SCOPED_TRACE("message " + std::to_string(index_l));
        // Holds because each step has its own frame and makes one message: the third message
        // belongs to frame 2.
        EXPECT_EQ(scripted_l[index_l].frame, static_cast<int>(index_l));
        EXPECT_EQ(scripted_l[index_l].message, layer_l[index_l].message);
        EXPECT_EQ(scripted_l[index_l].wParam, layer_l[index_l].wParam);
        // The cases press neither Alt nor F10, so no WM_SYSKEYDOWN or WM_SYSKEYUP arises; if one
        // did, its lParam would be compared too.
        bool key_l = layer_l[index_l].message == WM_KEYDOWN || layer_l[index_l].message == WM_KEYUP;
        if (!key_l)
        {
            // For the mouse this is the position, x in the low word and y in the high one: (30,
            // 40) is 40 * 65536 + 30 = 2621470.
            EXPECT_EQ(scripted_l[index_l].lParam, layer_l[index_l].lParam);
        }
    }
}

Step Down(unsigned int button_p)
{
    return Step{StepKind::Button, button_p, true, 30, 40};
}

// Not where Down presses, so a release that reported the press's position would be caught.
Step Up(unsigned int button_p)
{
    return Step{StepKind::Button, button_p, false, 31, 42};
}

// In the overlapping case the state goes from MK_RBUTTON, 2, to 2 + 16 = 18 with MK_MBUTTON, then
// 16, then 0. In the last case the left press carries MK_LBUTTON and MK_SHIFT, 1 + 4 = 5; the move
// after Ctrl 13; the left release, with Shift already up, MK_CONTROL alone, 8; and the last move
// 0.
INSTANTIATE_TEST_SUITE_P(
    Presses, ScriptMessagesTest,
    testing::Values(Presses{"LeftClick", {Down(LEFTBUTTON_MOUSE), Up(LEFTBUTTON_MOUSE)}},
                    Presses{"RightAndMiddleOverlapping",
                            {Down(RIGHTBUTTON_MOUSE), Down(MIDDLEBUTTON_MOUSE),
                             Up(RIGHTBUTTON_MOUSE), Up(MIDDLEBUTTON_MOUSE)}},
                    Presses{"BackAndForwardWithAMoveBetween",
                            {Down(BACKBUTTON_MOUSE), Down(FORWARDBUTTON_MOUSE),
                             Step{StepKind::Move, 0, false, 300, 7}, Up(BACKBUTTON_MOUSE),
                             Up(FORWARDBUTTON_MOUSE)}},
                    Presses{"ButtonsWithShiftAndCtrl",
                            {Step{StepKind::Key, SHIFT_KEYBOARD, true, 0, 0},
                             Down(LEFTBUTTON_MOUSE), Step{StepKind::Key, CTRL_KEYBOARD, true, 0, 0},
                             Step{StepKind::Move, 0, false, 5, 6},
                             Step{StepKind::Key, SHIFT_KEYBOARD, false, 0, 0}, Up(LEFTBUTTON_MOUSE),
                             Step{StepKind::Key, CTRL_KEYBOARD, false, 0, 0},
                             Step{StepKind::Move, 0, false, 8, 9}}}),
    [](const testing::TestParamInfo<Presses>& info_p) { return std::string(info_p.param.name); });

TEST(ScriptTest, ButtonThatIsNoMouseButtonMakesTheScriptRefused)
{
    Script script_l;
    // A bad button does not stop the chain: it is kept for Problem to tell. Neither 3 nor 9 is a
    // mouse button, and the first of them is the one looked for.
    script_l.ButtonDown(2, LEFTBUTTON_MOUSE, 0, 0).ButtonDown(4, 3, 0, 0).ButtonUp(5, 9, 0, 0);
    EXPECT_NE(script_l.Problem().find("button 3 at frame 4"), std::string::npos)
        << script_l.Problem();
    EXPECT_EQ(script_l.MessagesAt(2).size(), 1u);
    EXPECT_TRUE(script_l.MessagesAt(4).empty());
}
} // namespace
