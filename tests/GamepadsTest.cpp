// The game controllers' service, XInputGetState: the null backend's readings turned into the
// window system's state, and SDL's controllers, attached as virtual joysticks, read through
// the real backend.
#include "RecordingWindow.h"
#include "VirtualGamepad.h"
#include "WindowSystemTesting.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// wButtons, bLeftTrigger, bRightTrigger, sThumbLX, sThumbLY, sThumbRX, sThumbRY.
typedef std::array<int, 7> Fields;

// Flattens the structure so that one EXPECT_EQ covers buttons, triggers and sticks, and a failure
// prints all seven numbers together. The members are WORD, BYTE and SHORT, which widen to int
// without loss, so -32768 stays -32768.
Fields FieldsOf(const XINPUT_GAMEPAD& gamepad_p)
{
    return {gamepad_p.wButtons, gamepad_p.bLeftTrigger, gamepad_p.bRightTrigger, gamepad_p.sThumbLX,
            gamepad_p.sThumbLY, gamepad_p.sThumbRX,     gamepad_p.sThumbRY};
}

// Buttons up, triggers released, sticks centred. An unconnected slot must also leave exactly this
// in the state.
const Fields atRest_c = {0, 0, 0, 0, 0, 0, 0};

// The state with its result: fields of a state filled with 0xAB first, so a field left
// untouched shows.
struct Reading
{
    // What XInputGetState returned. The bad-argument tests look at this alone; they ask nothing of
    // the packet or the fields.
    DWORD result;
    DWORD packet;
    Fields fields;
};

Reading Read(DWORD slot_p)
{
    XINPUT_STATE state_l;
    // A member left unwritten would read as 43947 in wButtons, 171 in a trigger or -21589 in a
    // stick axis, and no expected value here uses those.
    std::memset(&state_l, 0xAB, sizeof(state_l));
    DWORD result_l = XInputGetState(slot_p, &state_l);
    return Reading{result_l, state_l.dwPacketNumber, FieldsOf(state_l.Gamepad)};
}

// Each test switches to the null backend and back again, since the desktop tests below read
// through the real one. The switch must leave no controller behind:
// ControllerReadsInItsOwnSlotUntilRemoved expects slot 0 empty although the test before it filled
// that slot.
class GamepadsTest : public ::testing::Test
{
protected:
    void SetUp() override { WindowSystemTesting::UseNullBackend(); }
    void TearDown() override { WindowSystemTesting::UseRealBackend(); }
};

TEST_F(GamepadsTest, EmptySlotsAreNotConnectedAndReadAtRest)
{
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        // Failure still writes the state: packet and fields must be zero rather than the fill, so
        // a caller that overlooks the result sees a controller at rest.
        Reading reading_l = Read(slot_l);
        EXPECT_EQ(reading_l.result, static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED)) << slot_l;
        EXPECT_EQ(reading_l.packet, 0u) << slot_l;
        EXPECT_EQ(reading_l.fields, atRest_c) << slot_l;
    }
}

TEST_F(GamepadsTest, SlotsPastTheLastAndAMissingStateAreBadArguments)
{
    NativeGamepad pad_l;
    pad_l.buttons = NativeGamepadBit(NativeGamepadButton::A);
    // Slot 0 is filled so that the null pointer is the only possible reason for the error; with an
    // empty slot, ERROR_DEVICE_NOT_CONNECTED would be just as plausible.
    WindowSystemTesting::SetGamepad(0, pad_l);
    WindowSystemTesting::SetGamepad(XUSER_MAX_COUNT, pad_l);
    EXPECT_EQ(XInputGetState(0, nullptr), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
    // XUSER_MAX_COUNT is the first index out of range. 0xFFFFFFFF would turn into -1 if the slot
    // were taken as signed, and would then pass a check that only compares against the upper
    // bound.
    for (DWORD slot_l : {DWORD{XUSER_MAX_COUNT}, DWORD{0xFFFFFFFF}})
    {
        EXPECT_EQ(Read(slot_l).result, static_cast<DWORD>(ERROR_BAD_ARGUMENTS)) << slot_l;
    }
}

TEST_F(GamepadsTest, ControllerReadsInItsOwnSlotUntilRemoved)
{
    NativeGamepad pad_l;
    pad_l.buttons = NativeGamepadBit(NativeGamepadButton::B);
    // A slot in the middle has neighbours on both sides, so a reading that leaks into slot 1 or 3
    // shows.
    WindowSystemTesting::SetGamepad(2, pad_l);
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        Reading reading_l = Read(slot_l);
        EXPECT_EQ(reading_l.result,
                  static_cast<DWORD>(slot_l == 2 ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED))
            << slot_l;
        EXPECT_EQ(reading_l.fields[0], slot_l == 2 ? XINPUT_GAMEPAD_B : 0) << slot_l;
    }
    WindowSystemTesting::RemoveGamepad(2);
    Reading removed_l = Read(2);
    EXPECT_EQ(removed_l.result, static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    EXPECT_EQ(removed_l.fields, atRest_c);
}

// One button in three vocabularies: the null backend's, SDL's and the XInput bit. Both backends'
// button tests walk the same table, so a new row is checked twice, and the combined mask in
// EachButtonSetsItsOwnBit has to grow with it.
struct ButtonCase
{
    const char* name;
    NativeGamepadButton native;
    SDL_GameControllerButton sdl;
    WORD bit;
};

const ButtonCase buttonCases_c[] = {
    {"A", NativeGamepadButton::A, SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
    {"B", NativeGamepadButton::B, SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
    {"X", NativeGamepadButton::X, SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
    {"Y", NativeGamepadButton::Y, SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
    {"back", NativeGamepadButton::Back, SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
    {"start", NativeGamepadButton::Start, SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
    {"leftStick", NativeGamepadButton::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK,
     XINPUT_GAMEPAD_LEFT_THUMB},
    {"rightStick", NativeGamepadButton::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
     XINPUT_GAMEPAD_RIGHT_THUMB},
    {"leftShoulder", NativeGamepadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
     XINPUT_GAMEPAD_LEFT_SHOULDER},
    {"rightShoulder", NativeGamepadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
     XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {"dpadUp", NativeGamepadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
    {"dpadDown", NativeGamepadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
     XINPUT_GAMEPAD_DPAD_DOWN},
    {"dpadLeft", NativeGamepadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
     XINPUT_GAMEPAD_DPAD_LEFT},
    {"dpadRight", NativeGamepadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
     XINPUT_GAMEPAD_DPAD_RIGHT},
};

TEST_F(GamepadsTest, EachButtonSetsItsOwnBit)
{
    NativeGamepad all_l;
    for (const ButtonCase& case_l : buttonCases_c)
    {
        NativeGamepad pad_l;
        pad_l.buttons = NativeGamepadBit(case_l.native);
        all_l.buttons |= pad_l.buttons;
        WindowSystemTesting::SetGamepad(0, pad_l);
        // The whole state is compared, not just the mask, so a button that also moved a trigger or
        // a stick would fail.
        EXPECT_EQ(Read(0).fields, (Fields{case_l.bit, 0, 0, 0, 0, 0, 0})) << case_l.name;
    }
    WindowSystemTesting::SetGamepad(0, all_l);
    // The table's fourteen bits together: 0x000F for the d-pad, 0x00F0 for start, back and the
    // stick buttons, 0x0300 for the shoulders, 0xF000 for A, B, X and Y. 0x0400 and 0x0800 belong
    // to none of them and must stay clear.
    EXPECT_EQ(Read(0).fields[0], 0xF3FF);
}

struct AxisCase
{
    const char* name;
    NativeGamepad pad;
    Fields expected;
};

// The arguments go left stick, right stick, triggers, while Fields puts the triggers before the
// sticks; mind this when adding a case. They are int so that a case can go beyond the native
// ranges.
NativeGamepad Pad(int leftX_p, int leftY_p, int rightX_p, int rightY_p, int leftTrigger_p,
                  int rightTrigger_p)
{
    NativeGamepad pad_l;
    pad_l.leftX = leftX_p;
    pad_l.leftY = leftY_p;
    pad_l.rightX = rightX_p;
    pad_l.rightY = rightY_p;
    pad_l.leftTrigger = leftTrigger_p;
    pad_l.rightTrigger = rightTrigger_p;
    return pad_l;
}

// Native sticks have y positive down, the window system's positive up; triggers go from
// 0..32767 to 0..255, to the nearest step.
TEST_F(GamepadsTest, AxesTakeTheWindowSystemsRangesWithYUp)
{
    // Negating y is lopsided at the ends: -32768 would become 32768, which a SHORT cannot hold, so
    // full up is 32767, while full down is -32767. The last row fixes the order of steps: 40000 is
    // negated to -40000 and then clamped to -32768; clamping first would end at -32767. Half a
    // trigger, 16384 * 255 / 32767, is 127.504 and so gives 128.
    const AxisCase cases_l[] = {
        {"rest", Pad(0, 0, 0, 0, 0, 0), atRest_c},
        {"leftFullLeftAndUp", Pad(-32768, -32768, 0, 0, 0, 0), {0, 0, 0, -32768, 32767, 0, 0}},
        {"leftFullRightAndDown", Pad(32767, 32767, 0, 0, 0, 0), {0, 0, 0, 32767, -32767, 0, 0}},
        {"leftSlightlyDown", Pad(0, 100, 0, 0, 0, 0), {0, 0, 0, 0, -100, 0, 0}},
        {"rightStick", Pad(0, 0, 12345, -20000, 0, 0), {0, 0, 0, 0, 0, 12345, 20000}},
        {"triggersFull", Pad(0, 0, 0, 0, 32767, 32767), {0, 255, 255, 0, 0, 0, 0}},
        {"leftTriggerHalf", Pad(0, 0, 0, 0, 16384, 0), {0, 128, 0, 0, 0, 0, 0}},
        // 64 is 0.498 of a step, 65 is 0.506; 3855 is 30.0006 steps.
        {"triggerRoundsDown", Pad(0, 0, 0, 0, 64, 3855), {0, 0, 30, 0, 0, 0, 0}},
        {"triggerRoundsUp", Pad(0, 0, 0, 0, 65, 3984), {0, 1, 31, 0, 0, 0, 0}},
        {"outsideTheRangesClamped",
         Pad(40000, -40000, -40000, 40000, -5, 40000),
         {0, 0, 255, 32767, 32767, -32768, -32768}},
    };
    for (const AxisCase& case_l : cases_l)
    {
        WindowSystemTesting::SetGamepad(1, case_l.pad);
        EXPECT_EQ(Read(1).fields, case_l.expected) << case_l.name;
    }
}

TEST_F(GamepadsTest, PacketNumberMovesOnlyWhenTheStateDoes)
{
    NativeGamepad pad_l;
    WindowSystemTesting::SetGamepad(3, pad_l);
    // Two reads with nothing set between them: reading must not move the number by itself. Only
    // equality is compared below, so neither the starting number nor the size of its steps
    // matters.
    std::vector<DWORD> packets_l = {Read(3).packet, Read(3).packet};
    pad_l.buttons = NativeGamepadBit(NativeGamepadButton::Y);
    WindowSystemTesting::SetGamepad(3, pad_l);
    packets_l.push_back(Read(3).packet);
    packets_l.push_back(Read(3).packet);
    pad_l.rightX = 1;
    WindowSystemTesting::SetGamepad(3, pad_l);
    packets_l.push_back(Read(3).packet);
    // A change too small to show in the window system's state is no change.
    pad_l.leftTrigger = 20;
    // 20 * 255 / 32767 is 0.16 of a step and rounds to 0. The native reading differs, but the
    // converted state equals the last one, so the comparison behind the packet number has to be
    // made after conversion.
    WindowSystemTesting::SetGamepad(3, pad_l);
    packets_l.push_back(Read(3).packet);
    EXPECT_EQ(packets_l[0], packets_l[1]);
    EXPECT_NE(packets_l[2], packets_l[1]);
    EXPECT_EQ(packets_l[3], packets_l[2]);
    EXPECT_NE(packets_l[4], packets_l[3]);
    EXPECT_EQ(packets_l[5], packets_l[4]);
}

// The real backend with SDL's virtual controllers; a window makes the layer pump SDL's events.
class GamepadsDesktopTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // count on the window.
        ASSERT_NE(CreateRecordingWindow(), nullptr);
    }
    void TearDown() override
    {
        // The controllers go first and the pump follows while the base fixture is still up, so
        // that what SDL queued about them is taken here and not by the next test, which may begin
        // by expecting empty slots.
        pads_m.clear();
        PumpQueued();
        DesktopTest::TearDown();
    }

    // The fixture owns each controller through a unique_ptr, so the returned reference stays good
    // when the vector grows; stored by value, the objects would move and leave earlier references
    // dangling. A detached controller stays in the list until TearDown. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    VirtualGamepad& Attach()
    {
        pads_m.push_back(std::make_unique<VirtualGamepad>());
        EXPECT_TRUE(pads_m.back()->Attached());
        return *pads_m.back();
    }
    // Which slots hold a controller once SDL's events have been taken.
    std::vector<DWORD> ConnectedAfterPumping()
    {
        PumpQueued();
        std::vector<DWORD> connected_l;
        for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
        {
            if (Read(slot_l).result == ERROR_SUCCESS)
            {
                connected_l.push_back(slot_l);
            }
        }
        return connected_l;
    }

    std::vector<std::unique_ptr<VirtualGamepad>> pads_m;
};

TEST_F(GamepadsDesktopTest, ControllersTakeTheLowestFreeSlotAsTheyAreAdded)
{
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{}));
    VirtualGamepad& first_l = Attach();
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0}));
    VirtualGamepad& second_l = Attach();
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0, 1}));
    first_l.Detach();
    // The second controller keeps slot 1 and does not move down into the freed slot 0.
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{1}));
    Attach();
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0, 1}));
    // Past four, a controller waits until a slot is freed.
    Attach();
    Attach();
    // Slots 0 and 1 are taken and the two before this one fill 2 and 3, so this fifth controller
    // finds none.
    VirtualGamepad& waiting_l = Attach();
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0, 1, 2, 3}));
    second_l.Detach();
    // The list of slots is the same before and after, so the held X button is what proves that the
    // waiting controller moved into slot 1. It is pressed before the pump that hands over the slot
    // and must not be lost.
    waiting_l.SetButton(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0, 1, 2, 3}));
    EXPECT_EQ(Read(1).fields[0], XINPUT_GAMEPAD_X);
}

TEST_F(GamepadsDesktopTest, SdlButtonsReachTheirBits)
{
    VirtualGamepad& pad_l = Attach();
    ASSERT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0}));
    for (const ButtonCase& case_l : buttonCases_c)
    {
        pad_l.SetButton(case_l.sdl, true);
        PumpQueued();
        EXPECT_EQ(Read(0).fields, (Fields{case_l.bit, 0, 0, 0, 0, 0, 0})) << case_l.name;
        // The release is not pumped here; it is taken together with the next press, or with the
        // guide button's after the last case, so one bit at most is set at each read.
        pad_l.SetButton(case_l.sdl, false);
    }
    // The window system's controller has no guide button.
    pad_l.SetButton(SDL_CONTROLLER_BUTTON_GUIDE, true);
    PumpQueued();
    EXPECT_EQ(Read(0).fields, atRest_c);
}

struct SdlAxisCase
{
    const char* name;
    SDL_GameControllerAxis axis;
    // The raw value on the virtual joystick's axis, before SDL's controller layer rescales the
    // triggers.
    Sint16 value;
    Fields expected;
};

// SDL's triggers rest at -32768 on the joystick and read 0 to 32767 from its controller layer.
TEST_F(GamepadsDesktopTest, SdlAxesReachTheWindowSystemsRangesWithYUp)
{
    const SdlAxisCase cases_l[] = {
        {"leftXLeft", SDL_CONTROLLER_AXIS_LEFTX, -32768, {0, 0, 0, -32768, 0, 0, 0}},
        {"leftXRight", SDL_CONTROLLER_AXIS_LEFTX, 32767, {0, 0, 0, 32767, 0, 0, 0}},
        {"leftYUp", SDL_CONTROLLER_AXIS_LEFTY, -32768, {0, 0, 0, 0, 32767, 0, 0}},
        {"leftYDown", SDL_CONTROLLER_AXIS_LEFTY, 32767, {0, 0, 0, 0, -32767, 0, 0}},
        {"rightX", SDL_CONTROLLER_AXIS_RIGHTX, -20000, {0, 0, 0, 0, 0, -20000, 0}},
        {"rightYDown", SDL_CONTROLLER_AXIS_RIGHTY, 20000, {0, 0, 0, 0, 0, 0, -20000}},
        {"leftTriggerFull", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {0, 255, 0, 0, 0, 0, 0}},
        // The joystick's middle is the controller's 16383: 127.496 steps.
        {"rightTriggerHalf", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, {0, 0, 127, 0, 0, 0, 0}},
    };
    VirtualGamepad& pad_l = Attach();
    ASSERT_EQ(ConnectedAfterPumping(), (std::vector<DWORD>{0}));
    for (const SdlAxisCase& case_l : cases_l)
    {
        pad_l.SetAxis(case_l.axis, case_l.value);
        PumpQueued();
        EXPECT_EQ(Read(0).fields, case_l.expected) << case_l.name;
        bool trigger_l = case_l.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                         case_l.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // Sticks rest at 0, but 0 on a trigger's joystick axis is half pulled and would show as
        // 127 in the next case, so triggers go back to the minimum.
        pad_l.SetAxis(case_l.axis, trigger_l ? SDL_JOYSTICK_AXIS_MIN : 0);
    }
    // Takes the last case's reset, which the loop leaves in the queue.
    PumpQueued();
    EXPECT_EQ(Read(0).fields, atRest_c);
}
} // namespace
