// The window manager's polling of the game controllers inside a running game on the null
// backend: each step sets controllers before a frame, and the game's own input table shows
// what that frame found.
#include "DeviceInput.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "TableSeen.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace KeysAndButtons;
using Button = NativeGamepadButton;

// All six axes at zero: the expected reading for sticks inside their dead zones and for no
// controller at all.
const Axes still_c = {};

// A native controller built up in place: Pad().Hold(Button::A).Left(x, y).
struct Pad
{
    // Adds to the buttons already held, so calls can be chained; Left, Right and Triggers replace
    // the values set before.
    Pad& Hold(Button button_p)
    {
        pad_m.buttons |= NativeGamepadBit(button_p);
        return *this;
    }
    Pad& Left(int x_p, int y_p)
    {
        pad_m.leftX = x_p;
        pad_m.leftY = y_p;
        return *this;
    }
    Pad& Right(int x_p, int y_p)
    {
        pad_m.rightX = x_p;
        pad_m.rightY = y_p;
        return *this;
    }
    Pad& Triggers(int left_p, int right_p)
    {
        pad_m.leftTrigger = left_p;
        pad_m.rightTrigger = right_p;
        return *this;
    }
    // Lets a chain of calls stand directly where a NativeGamepad is wanted, with no closing call.
    operator NativeGamepad() const { return pad_m; }

    NativeGamepad pad_m;
};

// One frame of a case: the controllers to set, then what the input table must show once they have
// been polled. A slot that is not named keeps the controller an earlier step gave it.
struct PollStep
{
    // Set before the frame: each slot named gets its controller, or none.
    std::vector<std::pair<DWORD, std::optional<NativeGamepad>>> pads;
    // Codes that are down after the poll, whether they went down in this step or earlier; pressed
    // and released list only the changes of this step.
    std::set<unsigned int> held;
    std::set<unsigned int> pressed;
    std::set<unsigned int> released;
    // In the order left x, left y, right x, right y, left trigger, right trigger.
    Axes axes = still_c;
};

// The steps of a case run in one game, so each step's expectations build on the state the steps
// before it left.
struct PollCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<PollStep> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const PollCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

// Holds one button per step. Each step replaces the whole controller in slot 0, so the button
// before is released in the same frame that presses the next: step 0 presses A, step 1 presses B
// and releases A.
PollCase EveryButtonInTurn()
{
    const std::pair<Button, unsigned int> codes_l[] = {
        {Button::A, A_GAMEPAD},
        {Button::B, B_GAMEPAD},
        {Button::X, X_GAMEPAD},
        {Button::Y, Y_GAMEPAD},
        {Button::RightShoulder, RIGHTSHOULDER_GAMEPAD},
        {Button::LeftShoulder, LEFTSHOULDER_GAMEPAD},
        {Button::DpadUp, DPADUP_GAMEPAD},
        {Button::DpadDown, DPADDOWN_GAMEPAD},
        {Button::DpadLeft, DPADLEFT_GAMEPAD},
        {Button::DpadRight, DPADRIGHT_GAMEPAD},
        {Button::Start, MENU_GAMEPAD},
        {Button::Back, VIEW_GAMEPAD},
        {Button::LeftStick, LEFTSTICKBUTTON_GAMEPAD},
        {Button::RightStick, RIGHTSTICKBUTTON_GAMEPAD},
    };
    PollCase case_l{"eachButtonIsItsOwnCode", {}};
    std::set<unsigned int> previous_l;
    for (const auto& [button_l, code_l] : codes_l)
    {
        case_l.steps.push_back(
            PollStep{{{0, Pad().Hold(button_l)}}, {code_l}, {code_l}, previous_l});
        previous_l = {code_l};
    }
    // A last step with nothing held, to see the release of the final button in the table.
    case_l.steps.push_back(PollStep{{{0, Pad()}}, {}, {}, previous_l});
    return case_l;
}

// The distance from the edge of the dead zone to full deflection, by which a reading is divided:
// 32767 - 7849 = 24918 for the left stick, so 20308 gives 12459 / 24918 = 0.5. The value -32768
// lies one further out, yet is expected as exactly -1.
const float leftSpan_c = 32767.0f - XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE;
const float rightSpan_c = 32767.0f - XINPUT_GAMEPAD_RIGHT_THUMB_DEADZONE;
const unsigned int leftTrigger_c = LEFTTRIGGER_GAMEPAD;
const unsigned int rightTrigger_c = RIGHTTRIGGER_GAMEPAD;

// Native sticks have y positive down, as the game's axes do; halfway between the dead zone
// and the end (20308 for the left stick, 20728 for the right) reads 0.5.
const std::vector<PollCase>& Cases()
{
    // Each step lists pads, held, pressed, released and axes. A stick direction acts like a
    // button: when the left stick moves from right to right and down, only down is newly pressed.
    // Axes come from the lowest connected slot even if it is at rest, so with idle controller 1
    // and controller 2 pushed right, the code for right stays held while the axes read zero.
    // Removing controller 1 brings the 1 back.
    static const std::vector<PollCase> cases_l = {
        EveryButtonInTurn(),
        {"triggersPastTheirThreshold",
         {
             // 3855 reads as 30 of 255, the threshold itself; 3984 as 31.
             {{{0, Pad().Triggers(3855, 0)}}, {}, {}, {}, {0, 0, 0, 0, 30 / 255.0f, 0}},
             {{{0, Pad().Triggers(3984, 0)}},
              {leftTrigger_c},
              {leftTrigger_c},
              {},
              {0, 0, 0, 0, 31 / 255.0f, 0}},
             {{{0, Pad().Triggers(0, 32767)}},
              {rightTrigger_c},
              {rightTrigger_c},
              {leftTrigger_c},
              {0, 0, 0, 0, 0, 1}},
         }},
        {"leftStickPastItsDeadZone",
         {
             {{{0, Pad().Left(7849, -7849)}}, {}, {}, {}, still_c},
             {{{0, Pad().Left(7850, 0)}},
              {LEFTSTICKRIGHT_GAMEPAD},
              {LEFTSTICKRIGHT_GAMEPAD},
              {},
              {1 / leftSpan_c, 0, 0, 0, 0, 0}},
             {{{0, Pad().Left(20308, 20308)}},
              {LEFTSTICKRIGHT_GAMEPAD, LEFTSTICKDOWN_GAMEPAD},
              {LEFTSTICKDOWN_GAMEPAD},
              {},
              {0.5f, 0.5f, 0, 0, 0, 0}},
             {{{0, Pad().Left(-32768, -32768)}},
              {LEFTSTICKLEFT_GAMEPAD, LEFTSTICKUP_GAMEPAD},
              {LEFTSTICKLEFT_GAMEPAD, LEFTSTICKUP_GAMEPAD},
              {LEFTSTICKRIGHT_GAMEPAD, LEFTSTICKDOWN_GAMEPAD},
              {-1, -1, 0, 0, 0, 0}},
         }},
        {"rightStickPastItsOwnDeadZone",
         {
             // Past the left stick's dead zone, not the right's.
             {{{0, Pad().Right(8689, -8689)}}, {}, {}, {}, still_c},
             {{{0, Pad().Right(-8690, 8690)}},
              {RIGHTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD},
              {RIGHTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD},
              {},
              {0, 0, -1 / rightSpan_c, 1 / rightSpan_c, 0, 0}},
             {{{0, Pad().Right(20728, -32768)}},
              {RIGHTSTICKRIGHT_GAMEPAD, RIGHTSTICKUP_GAMEPAD},
              {RIGHTSTICKRIGHT_GAMEPAD, RIGHTSTICKUP_GAMEPAD},
              {RIGHTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD},
              {0, 0, 0.5f, -1, 0, 0}},
         }},
        {"buttonsOfAllControllersAxesOfTheLowestSlot",
         {
             {{{2, Pad().Hold(Button::B).Left(32767, 0)}},
              {B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD},
              {B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD},
              {},
              {1, 0, 0, 0, 0, 0}},
             {{{1, Pad().Hold(Button::A)}},
              {A_GAMEPAD, B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD},
              {A_GAMEPAD},
              {},
              still_c},
             {{{1, Pad()}}, {B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD}, {}, {A_GAMEPAD}, still_c},
             {{{1, std::nullopt}}, {B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD}, {}, {}, {1, 0, 0, 0, 0, 0}},
             {{{2, std::nullopt}}, {}, {}, {B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD}, still_c},
         }},
        {"codeHeldOnTwoControllersIsReleasedWithTheLast",
         {
             {{{0, Pad().Hold(Button::A)}, {3, Pad().Hold(Button::A)}},
              {A_GAMEPAD},
              {A_GAMEPAD},
              {},
              still_c},
             {{{0, Pad()}}, {A_GAMEPAD}, {}, {}, still_c},
             {{{3, std::nullopt}}, {}, {}, {A_GAMEPAD}, still_c},
         }},
        {"disconnectingReleasesAllItHeld",
         {
             {{{0, Pad()
                       .Hold(Button::X)
                       .Hold(Button::DpadLeft)
                       .Left(-32768, 0)
                       .Right(0, 32767)
                       .Triggers(32767, 0)}},
              {X_GAMEPAD, DPADLEFT_GAMEPAD, LEFTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD,
               leftTrigger_c},
              {X_GAMEPAD, DPADLEFT_GAMEPAD, LEFTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD,
               leftTrigger_c},
              {},
              {-1, 0, 0, 1, 1, 0}},
             {{{0, std::nullopt}},
              {},
              {},
              {X_GAMEPAD, DPADLEFT_GAMEPAD, LEFTSTICKLEFT_GAMEPAD, RIGHTSTICKDOWN_GAMEPAD,
               leftTrigger_c},
              still_c},
         }},
    };
    return cases_l;
}

// The table as read in one frame, kept as a copy because the game has moved on by the time the
// test compares it.
struct Seen : TableSeen
{
    std::vector<float> unknownAxes;
};

// The whole table, so a code that should not have moved shows too.
Seen Look(InputEngine* input_p)
{
    Seen seen_l;
    seen_l.Read(input_p);
    // Valid axes are 0 to 5; these are the numbers just outside on either side, and both must read
    // 0.
    seen_l.unknownAxes = {input_p->GetGamepadAxis(-1), input_p->GetGamepadAxis(6)};
    return seen_l;
}

// An empty optional removes the controller, which differs from setting one at rest: a controller
// at rest still supplies the axes.
void SetPads(const PollStep& step_p)
{
    for (const auto& [slot_l, pad_l] : step_p.pads)
    {
        if (pad_l)
        {
            WindowSystemTesting::SetGamepad(slot_l, *pad_l);
        }
        else
        {
            WindowSystemTesting::RemoveGamepad(slot_l);
        }
    }
}

// Three marks for one code: pressed, released, held. A button tapped and let go reads "PR-", one
// pressed and still down reads "P-H".
std::string Report(InputEngine* input_p, unsigned int code_p)
{
    return std::string(input_p->WasKeyOrButtonPressed(code_p) ? "P" : "-") +
           (input_p->WasKeyOrButtonReleased(code_p) ? "R" : "-") +
           (input_p->IsKeyOrButtonPressed(code_p) ? "H" : "-");
}

// Runs the game on the null backend under a test clock, with controllers set by the test instead
// of real ones.
class GamepadPollingTest : public FreshDirectory
{
protected:
    // The clock stands still, so no tick runs unless a test moves it.
    void SetUp() override
    {
        FreshDirectory::SetUp();
        WindowSystemTesting::UseNullBackend();
        WindowSystemTesting::SetTestClock(1000, 0);
    }
    void TearDown() override
    {
        // The test clock is shared state that outlives the fixture, so it is handed back before
        // the next test.
        WindowSystemTesting::UseSystemClock();
        FreshDirectory::TearDown();
    }
};

// Adds the case as a parameter here, leaving the base fixture usable for plain TEST_F tests.
class GamepadPollingCaseTest : public GamepadPollingTest,
                               public ::testing::WithParamInterface<PollCase>
{
};

// The hook runs once a frame, after the poll, so what it sets is seen one frame later. With three
// steps it runs four times: set 0; look at 0, set 1; look at 1, set 2; look at 2, quit.
TEST_P(GamepadPollingCaseTest, ControllersSetBeforeAFrameReachItsTable)
{
    const std::vector<PollStep>& steps_l = GetParam().steps;
    std::vector<Seen> seen_l;
    std::size_t frame_l = 0;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        // In the first frame no step has been set yet, so there is nothing to record.
        if (frame_l > 0)
        {
            seen_l.push_back(Look(input_p));
        }
        // Checked after the look above, so the last step is recorded too. The return keeps the
        // code below from indexing past the final step.
        if (frame_l == steps_l.size())
        {
            QuitGame();
            return;
        }
        SetPads(steps_l[frame_l]);
        ++frame_l;
    };
    RunGame(game_l);
    // Fatal, because the loop below indexes both lists by step.
    ASSERT_EQ(seen_l.size(), steps_l.size());
    for (std::size_t step_l = 0; step_l < steps_l.size(); ++step_l)
    {
        SCOPED_TRACE("step " + std::to_string(step_l));
        EXPECT_EQ(seen_l[step_l].held, steps_l[step_l].held);
        EXPECT_EQ(seen_l[step_l].pressed, steps_l[step_l].pressed);
        EXPECT_EQ(seen_l[step_l].released, steps_l[step_l].released);
        for (std::size_t axis_l = 0; axis_l < 6; ++axis_l)
        {
            // The tolerance covers float rounding but stays well below the smallest expected
            // reading, 1 / 24918 or about 0.00004, so a stick just past its dead zone is still
            // told from one at rest.
            EXPECT_NEAR(seen_l[step_l].axes[axis_l], steps_l[step_l].axes[axis_l], 1e-6)
                << "axis " << axis_l;
        }
        EXPECT_EQ(seen_l[step_l].unknownAxes, (std::vector<float>{0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GamepadPollingCaseTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PollCase>& info_p) {
                             // Names each test after its case instead of its index.
                             return std::string(info_p.param.name);
                         });

// A press and release between two ticks still reaches the next tick; a press found by a
// frame's poll reaches that frame's ticks.
TEST_F(GamepadPollingTest, ControllersArePolledBeforeTheFramesTicks)
{
    std::vector<std::string> ticks_l;
    int frame_l = 0;
    GameHooks game_l;
    // Runs once per tick, so the length of the list also tells how many ticks there were.
    game_l.update = [&](TimeQRV*, InputEngine* input_p) {
        ticks_l.push_back(Report(input_p, A_GAMEPAD) + " " + Report(input_p, B_GAMEPAD));
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        // A goes down in frame 0 and up in frame 1, and the polls of frames 1 and 2 find these
        // changes while the clock stands still.
        switch (frame_l++)
        {
        case 0:
            WindowSystemTesting::SetGamepad(0, Pad().Hold(Button::A));
            break;
        case 1:
            WindowSystemTesting::SetGamepad(0, Pad());
            break;
        case 2:
            // B is set and the clock moved together, so the next frame has to poll B before it
            // runs the tick that this move makes due.
            WindowSystemTesting::SetGamepad(0, Pad().Hold(Button::B));
            WindowSystemTesting::SetTestClock(1001, 0);
            break;
        default:
            QuitGame();
            break;
        }
    };
    RunGame(game_l);
    // Exactly one tick, which sees both halves of A's tap although A is up again, and B pressed
    // and still held.
    EXPECT_EQ(ticks_l, (std::vector<std::string>{"PR- P-H"}));
}
} // namespace
