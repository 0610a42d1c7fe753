// Game controllers reach a running game through the real backend: SDL's virtual joysticks
// are attached, moved and detached while the game runs on a virtual display, and the game's
// own input table shows what it found.
#include "DeviceInput.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "TableSeen.h"
#include "VirtualGamepad.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace KeysAndButtons;

// What one frame found: the base keeps what Read took from the input table, and connected keeps
// the slots that answered XInput.
struct Seen : TableSeen
{
    std::vector<DWORD> connected;
};

// Asks XInput about each slot and then reads the game's own table in the same frame, so both
// halves of the result describe one moment.
Seen Look(InputEngine* input_p)
{
    Seen seen_l;
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        // The call needs somewhere to put the state, but only its return code counts here.
        XINPUT_STATE state_l;
        if (XInputGetState(slot_l, &state_l) == ERROR_SUCCESS)
        {
            seen_l.connected.push_back(slot_l);
        }
    }
    seen_l.Read(input_p);
    return seen_l;
}

// One movement and its outcome: value is put on sdlAxis, then exactly the codes in held must be
// down and the game's axis must read expected.
struct AxisRow
{
    const char* name;
    SDL_GameControllerAxis sdlAxis;
    // The raw joystick value, so a stick rests at 0 but a trigger at -32768.
    Sint16 value;
    std::set<unsigned int> held;
    int axis;
    float expected;
};

class DesktopGamepadTest : public FreshDirectory
{
protected:
    // The clock stands still, so no tick runs unless a step moves it.
    void SetUp() override
    {
        FreshDirectory::SetUp();
        WindowSystemTesting::SetTestClock(1000, 0);
    }
    void TearDown() override
    {
        // Left in place, the stopped clock could carry over into a later test of the same process.
        WindowSystemTesting::UseSystemClock();
        FreshDirectory::TearDown();
    }

    // Runs the game: step k acts in frame k, and seen_m[k] is what frame k + 1 found. Each
    // tick's view of A_GAMEPAD goes to ticks_m.
    void Run(const std::vector<std::function<void()>>& steps_p)
    {
        // Counts the steps already taken. With two steps the game runs three frames: the first
        // only acts, the second looks at step 0 and then performs step 1, the third looks at step
        // 1 and quits.
        std::size_t frame_l = 0;
        GameHooks game_l;
        game_l.update = [this](TimeQRV*, InputEngine* input_p) {
            // One letter each for pressed, released and held, so "PR-" is a button that went down
            // and came up again before this tick and is up now.
            ticks_m.push_back(std::string(input_p->WasKeyOrButtonPressed(A_GAMEPAD) ? "P" : "-") +
                              (input_p->WasKeyOrButtonReleased(A_GAMEPAD) ? "R" : "-") +
                              (input_p->IsKeyOrButtonPressed(A_GAMEPAD) ? "H" : "-"));
        };
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
            if (frame_l > 0)
            {
                // Looking comes before the next step, so each entry shows the game after exactly
                // one more step.
                seen_m.push_back(Look(input_p));
            }
            if (frame_l == steps_p.size())
            {
                QuitGame();
                return;
            }
            // The counter and steps_p are captured by reference, which holds because RunGame
            // returns before Run does.
            steps_p[frame_l++]();
        };
        RunGame(game_l);
        ASSERT_EQ(seen_m.size(), steps_p.size());
    }

    // Held through unique_ptr, so a returned reference stays good when a later Attach makes the
    // vector grow. A detached controller keeps its place in the list.
    VirtualGamepad& Attach()
    {
        pads_m.push_back(std::make_unique<VirtualGamepad>());
        EXPECT_TRUE(pads_m.back()->Attached());
        return *pads_m.back();
    }
    // The index is the order of attaching, not the slot; at() throws for a controller that was
    // never attached.
    VirtualGamepad& Pad(std::size_t index_p) { return *pads_m.at(index_p); }

    // Attaches a controller, then each row moves one axis of it from rest.
    std::vector<std::function<void()>> AttachAndMove(const std::vector<AxisRow>& rows_p)
    {
        std::vector<std::function<void()>> steps_l = {[this] { Attach(); }};
        for (const AxisRow& row_l : rows_p)
        {
            // The row is copied because the step runs later, inside Run. Step 0 attaches, so row r
            // is step r + 1.
            steps_l.push_back([this, row_l] {
                // Without this return to rest, the axis moved by the previous row would still show
                // in this one.
                for (int axis_l = 0; axis_l < SDL_CONTROLLER_AXIS_MAX; ++axis_l)
                {
                    // This comparison works because the two triggers come last among SDL's axes.
                    bool trigger_l = axis_l >= SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                    Pad(0).SetAxis(static_cast<SDL_GameControllerAxis>(axis_l),
                                   trigger_l ? SDL_JOYSTICK_AXIS_MIN : 0);
                }
                Pad(0).SetAxis(row_l.sdlAxis, row_l.value);
            });
        }
        return steps_l;
    }
    // Only the row's axis has left 0.
    void ExpectRows(const std::vector<AxisRow>& rows_p)
    {
        // The extra entry belongs to the attaching step. The assertion also guards the indexing
        // below.
        ASSERT_EQ(seen_m.size(), rows_p.size() + 1);
        for (std::size_t row_l = 0; row_l < rows_p.size(); ++row_l)
        {
            const AxisRow& expected_l = rows_p[row_l];
            const Seen& seen_l = seen_m[row_l + 1];
            SCOPED_TRACE(expected_l.name);
            EXPECT_EQ(seen_l.held, expected_l.held);
            for (int axis_l = 0; axis_l < 6; ++axis_l)
            {
                // The tolerance covers float rounding only. Rows that expect 0 thereby require all
                // six axes to be at 0.
                EXPECT_NEAR(seen_l.axes[static_cast<std::size_t>(axis_l)],
                            axis_l == expected_l.axis ? expected_l.expected : 0.0f, 1e-5)
                    << "axis " << axis_l;
            }
        }
    }

    std::vector<std::unique_ptr<VirtualGamepad>> pads_m;
    std::vector<Seen> seen_m;
    std::vector<std::string> ticks_m;
};

TEST_F(DesktopGamepadTest, ButtonTappedBetweenTwoTicksCountsAsOnePress)
{
    // The clock stays at 1000 through the press and the release, so both wait for a tick. Moving
    // it to 1001 lets the first tick run, and 33 ms later, at 1034, a second one shows that the
    // tap is not reported again.
    Run({
        [this] { Attach(); },
        [this] { Pad(0).SetButton(SDL_CONTROLLER_BUTTON_A, true); },
        [this] { Pad(0).SetButton(SDL_CONTROLLER_BUTTON_A, false); },
        [] { WindowSystemTesting::SetTestClock(1001, 0); },
        [] { WindowSystemTesting::SetTestClock(1034, 0); },
    });
    EXPECT_EQ(seen_m[0].connected, (std::vector<DWORD>{0}));
    EXPECT_EQ(seen_m[1].held, (std::set<unsigned int>{A_GAMEPAD}));
    EXPECT_EQ(seen_m[1].pressed, (std::set<unsigned int>{A_GAMEPAD}));
    EXPECT_EQ(seen_m[2].held, (std::set<unsigned int>{}));
    EXPECT_EQ(seen_m[2].released, (std::set<unsigned int>{A_GAMEPAD}));
    // No tick ran while the clock stood still; the first after it sees the tap once.
    EXPECT_EQ(ticks_m, (std::vector<std::string>{"PR-", "---"}));
}

// What remains of a stick's travel outside its dead zone: 32767 - 7849 = 24918 on the left, 32767
// - 8689 = 24078 on the right. A left value of 16000 thus reads 8151 / 24918, about 0.327.
const float leftSpan_c = 32767.0f - XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE;
const float rightSpan_c = 32767.0f - XINPUT_GAMEPAD_RIGHT_THUMB_DEADZONE;

// SDL's sticks have y positive down, as the game's axes do.
TEST_F(DesktopGamepadTest, StickPastItsDeadZoneHoldsItsDirectionAndMovesItsAxis)
{
    // The right stick's 8000 would be past the left one's dead zone, so that row tells the two
    // zones apart. At -32768 plain scaling would give 24919 / 24918, about 1.00004 in size, which
    // the tolerance rejects: the axis has to stop at -1.
    const std::vector<AxisRow> rows_l = {
        {"leftRight",
         SDL_CONTROLLER_AXIS_LEFTX,
         16000,
         {LEFTSTICKRIGHT_GAMEPAD},
         LEFTSTICKX_AXIS,
         (16000 - 7849) / leftSpan_c},
        {"leftFullLeft",
         SDL_CONTROLLER_AXIS_LEFTX,
         -32768,
         {LEFTSTICKLEFT_GAMEPAD},
         LEFTSTICKX_AXIS,
         -1},
        {"leftUp",
         SDL_CONTROLLER_AXIS_LEFTY,
         -20000,
         {LEFTSTICKUP_GAMEPAD},
         LEFTSTICKY_AXIS,
         -(20000 - 7849) / leftSpan_c},
        {"leftFullDown",
         SDL_CONTROLLER_AXIS_LEFTY,
         32767,
         {LEFTSTICKDOWN_GAMEPAD},
         LEFTSTICKY_AXIS,
         1},
        {"leftInItsDeadZone", SDL_CONTROLLER_AXIS_LEFTX, 7000, {}, LEFTSTICKX_AXIS, 0},
        {"rightInItsDeadZone", SDL_CONTROLLER_AXIS_RIGHTX, 8000, {}, RIGHTSTICKX_AXIS, 0},
        {"rightRight",
         SDL_CONTROLLER_AXIS_RIGHTX,
         9000,
         {RIGHTSTICKRIGHT_GAMEPAD},
         RIGHTSTICKX_AXIS,
         (9000 - 8689) / rightSpan_c},
        {"rightUp",
         SDL_CONTROLLER_AXIS_RIGHTY,
         -30000,
         {RIGHTSTICKUP_GAMEPAD},
         RIGHTSTICKY_AXIS,
         -(30000 - 8689) / rightSpan_c},
        {"rightDown",
         SDL_CONTROLLER_AXIS_RIGHTY,
         30000,
         {RIGHTSTICKDOWN_GAMEPAD},
         RIGHTSTICKY_AXIS,
         (30000 - 8689) / rightSpan_c},
    };
    Run(AttachAndMove(rows_l));
    ExpectRows(rows_l);
}

// SDL's triggers rest at the joystick's -32768; its middle, 0, is 127 of 255.
TEST_F(DesktopGamepadTest, TriggerPastItsThresholdIsHeldAndReadsFromZeroToOne)
{
    // The threshold decides only whether the trigger's code is held; unlike a stick in its dead
    // zone, a lightly touched trigger still reads 11 / 255 on its axis. The row at rest follows a
    // full pull, so it also shows the trigger let go.
    const std::vector<AxisRow> rows_l = {
        {"leftHalf",
         SDL_CONTROLLER_AXIS_TRIGGERLEFT,
         0,
         {LEFTTRIGGER_GAMEPAD},
         LEFTTRIGGER_AXIS,
         127 / 255.0f},
        {"leftFull",
         SDL_CONTROLLER_AXIS_TRIGGERLEFT,
         32767,
         {LEFTTRIGGER_GAMEPAD},
         LEFTTRIGGER_AXIS,
         1},
        {"leftAtRest", SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768, {}, LEFTTRIGGER_AXIS, 0},
        // 11 of 255, short of the threshold.
        {"rightTouched",
         SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
         -30000,
         {},
         RIGHTTRIGGER_AXIS,
         11 / 255.0f},
        {"rightFull",
         SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
         32767,
         {RIGHTTRIGGER_GAMEPAD},
         RIGHTTRIGGER_AXIS,
         1},
    };
    Run(AttachAndMove(rows_l));
    ExpectRows(rows_l);
}

// Buttons of every controller count; the axes follow the lowest slot held.
TEST_F(DesktopGamepadTest, ControllersAttachedAndDetachedDuringPlay)
{
    // The second controller keeps slot 1 when the first leaves, and the third then takes the free
    // slot 0. Each step needs its own entry in the three tables below.
    Run({
        [] {},
        [this] { Attach(); },
        [this] {
            Pad(0).SetButton(SDL_CONTROLLER_BUTTON_A, true);
            Pad(0).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        },
        [this] { Attach(); },
        [this] {
            Pad(1).SetButton(SDL_CONTROLLER_BUTTON_B, true);
            Pad(1).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
        },
        [this] { Pad(0).Detach(); },
        [this] { Attach(); },
        [this] {
            Pad(1).Detach();
            Pad(2).Detach();
        },
    });
    const std::vector<std::vector<DWORD>> connected_l = {{},     {0}, {0},    {0, 1},
                                                         {0, 1}, {1}, {0, 1}, {}};
    // After step 4 opposite directions of the left stick are held together, since the codes are
    // gathered from both controllers.
    const std::vector<std::set<unsigned int>> held_l = {
        {},
        {},
        {A_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD},
        {A_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD},
        {A_GAMEPAD, B_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD, LEFTSTICKLEFT_GAMEPAD},
        {B_GAMEPAD, LEFTSTICKLEFT_GAMEPAD},
        {B_GAMEPAD, LEFTSTICKLEFT_GAMEPAD},
        {}};
    // After step 4 slot 0 still decides, giving 1 although the second controller is pushed to -1.
    // Step 5 empties slot 0 and the axis turns to -1; in step 6 the new controller, at rest in
    // slot 0, brings it to 0.
    const std::vector<float> leftX_l = {0, 0, 1, 1, 1, -1, 0, 0};
    for (std::size_t step_l = 0; step_l < seen_m.size(); ++step_l)
    {
        SCOPED_TRACE("step " + std::to_string(step_l));
        EXPECT_EQ(seen_m[step_l].connected, connected_l[step_l]);
        EXPECT_EQ(seen_m[step_l].held, held_l[step_l]);
        EXPECT_FLOAT_EQ(seen_m[step_l].axes[LEFTSTICKX_AXIS], leftX_l[step_l]);
    }
    // Detaching released what the controller held, once.
    EXPECT_EQ(seen_m[5].released, (std::set<unsigned int>{A_GAMEPAD, LEFTSTICKRIGHT_GAMEPAD}));
    // The third controller held nothing, so only the second one's codes come up.
    EXPECT_EQ(seen_m[7].released, (std::set<unsigned int>{B_GAMEPAD, LEFTSTICKLEFT_GAMEPAD}));
}
} // namespace
