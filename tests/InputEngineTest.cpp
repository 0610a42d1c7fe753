#include "InputEngine.h"
#include "DeviceInput.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
TEST(InputEngineTest, NewTableHoldsNothingAndTheMouseAtTheOrigin)
{
    InputEngine input_l;
    // Runs on past the 256 entries, so codes without an entry must read as not pressed too.
    for (unsigned int code_l = 0; code_l < 300; ++code_l)
    {
        EXPECT_FALSE(input_l.IsKeyOrButtonPressed(code_l)) << code_l;
    }
    EXPECT_EQ(input_l.XCordinate(), 0);
    EXPECT_EQ(input_l.YCordinate(), 0);
}

TEST(InputEngineTest, EntriesAreFlagsNotCounters)
{
    InputEngine input_l;
    input_l.KeyOrButtonPressed(KeysAndButtons::LEFTARROW_KEYBOARD);
    input_l.KeyOrButtonPressed(KeysAndButtons::LEFTARROW_KEYBOARD);
    EXPECT_TRUE(input_l.IsKeyOrButtonPressed(37));
    // One release undoes both presses; a counter would still stand at 1. Asking for 37 where the
    // press used the name also pins the name's value.
    input_l.KeyOrButtonReleased(KeysAndButtons::LEFTARROW_KEYBOARD);
    EXPECT_FALSE(input_l.IsKeyOrButtonPressed(37));

    input_l.KeyOrButtonReleased(KeysAndButtons::SPACE_KEYBOARD);
    EXPECT_FALSE(input_l.IsKeyOrButtonPressed(32));
}

TEST(InputEngineTest, EveryCodeBelow256HasItsOwnEntry)
{
    InputEngine input_l;
    input_l.KeyOrButtonPressed(0);
    input_l.KeyOrButtonPressed(255);
    input_l.KeyOrButtonPressed(KeysAndButtons::BACKBUTTON_MOUSE);
    for (unsigned int code_l = 0; code_l < 256; ++code_l)
    {
        // Both ends of the table and the mouse's back button, code 6, are down. Every other entry
        // must be untouched, which would show two codes sharing an entry or an index off by one.
        bool expected_l = code_l == 0 || code_l == 255 || code_l == 6;
        EXPECT_EQ(input_l.IsKeyOrButtonPressed(code_l), expected_l) << code_l;
    }
}

TEST(InputEngineTest, CodesFrom256OnAreIgnored)
{
    InputEngine input_l;
    // Held beforehand as a trap: 511 and 0xFFFFFFFF both become 255 when cut to eight bits, so a
    // release that wrapped round would clear it.
    input_l.KeyOrButtonPressed(255);
    for (unsigned int code_l : {256u, 257u, 511u, 0xFFFFFFFFu})
    {
        input_l.KeyOrButtonPressed(code_l);
        EXPECT_FALSE(input_l.IsKeyOrButtonPressed(code_l));
        input_l.KeyOrButtonReleased(code_l);
    }
    // Nothing wrapped round onto a real entry.
    EXPECT_TRUE(input_l.IsKeyOrButtonPressed(255));
    EXPECT_FALSE(input_l.IsKeyOrButtonPressed(0));
    EXPECT_FALSE(input_l.IsKeyOrButtonPressed(1));
}

TEST(InputEngineTest, MousePositionIsStoredUnclamped)
{
    InputEngine input_l;
    // One value is negative and neither is limited to a window's size, so whoever needs a position
    // inside the window has to clamp it.
    input_l.SetXandYCordinate(-3, 700);
    EXPECT_EQ(input_l.XCordinate(), -3);
    EXPECT_EQ(input_l.YCordinate(), 700);
}

// What the table reports of one code after a sequence of presses and releases, asked in a
// tick (Update) and outside one (IndepedentUpdate): how many presses and releases.
struct ChangeCase
{
    const char* name;
    // 'd' press, 'u' release, 't' a tick ends, 'f' a frame ends.
    const char* steps;
    unsigned int pressesInTick;
    unsigned int releasesInTick;
    unsigned int pressesInFrame;
    unsigned int releasesInFrame;
    // Whether the key is down after the last step; ends of ticks and frames do not alter it.
    bool held;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ChangeCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class InputEngineChangeTest : public ::testing::TestWithParam<ChangeCase>
{
};

void ExpectChanges(InputEngine& input_p, unsigned int presses_p, unsigned int releases_p,
                   const char* where_p)
{
    const unsigned int space_l = KeysAndButtons::SPACE_KEYBOARD;
    EXPECT_EQ(input_p.KeyOrButtonPresses(space_l), presses_p) << where_p;
    EXPECT_EQ(input_p.KeyOrButtonReleases(space_l), releases_p) << where_p;
    EXPECT_EQ(input_p.WasKeyOrButtonPressed(space_l), presses_p > 0) << where_p;
    EXPECT_EQ(input_p.WasKeyOrButtonReleased(space_l), releases_p > 0) << where_p;
}

TEST_P(InputEngineChangeTest, ChangesAreCountedSinceThePreviousTickOrFrame)
{
    const unsigned int space_l = KeysAndButtons::SPACE_KEYBOARD;
    InputEngine input_l;
    for (const char* step_l = GetParam().steps; *step_l != '\0'; ++step_l)
    {
        switch (*step_l)
        {
        case 'd':
            input_l.KeyOrButtonPressed(space_l);
            break;
        case 'u':
            input_l.KeyOrButtonReleased(space_l);
            break;
        case 't':
            input_l.BeginTick();
            input_l.EndTick();
            break;
        case 'f':
            input_l.EndFrame();
            break;
        }
    }
    EXPECT_EQ(input_l.IsKeyOrButtonPressed(space_l), GetParam().held);
    ExpectChanges(input_l, GetParam().pressesInFrame, GetParam().releasesInFrame, "in the frame");
    input_l.BeginTick();
    ExpectChanges(input_l, GetParam().pressesInTick, GetParam().releasesInTick, "in the tick");
    // Another code, and codes past the table, saw nothing.
    EXPECT_FALSE(input_l.WasKeyOrButtonPressed(space_l + 1));
    EXPECT_EQ(input_l.KeyOrButtonPresses(space_l + 1), 0u);
    EXPECT_FALSE(input_l.WasKeyOrButtonPressed(space_l + 256));
    EXPECT_FALSE(input_l.WasKeyOrButtonReleased(space_l + 256));
    EXPECT_EQ(input_l.KeyOrButtonPresses(space_l + 256), 0u);
    EXPECT_EQ(input_l.KeyOrButtonReleases(space_l + 256), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputEngineChangeTest,
    ::testing::Values(ChangeCase{"nothing", "", 0, 0, 0, 0, false},
                      ChangeCase{"tapInsideOneTick", "du", 1, 1, 1, 1, false},
                      ChangeCase{"pressSeenByOneTickOnly", "dt", 0, 0, 1, 0, true},
                      ChangeCase{"pressSeenByOneFrameOnly", "df", 1, 0, 0, 0, true},
                      ChangeCase{"repeatsAreNoPresses", "dtfddd", 0, 0, 0, 0, true},
                      ChangeCase{"releaseOfAKeyNeverPressed", "u", 0, 0, 0, 0, false},
                      ChangeCase{"releaseAfterTheTick", "dtfu", 0, 1, 0, 1, false},
                      ChangeCase{"tapsInOneTickAreCounted", "dudud", 3, 2, 3, 2, true},
                      ChangeCase{"tapsOfAnEarlierTickAreNotCarried", "dudutdu", 1, 1, 3, 3, false},
                      ChangeCase{"tapsOfAnEarlierFrameAreNotCarried", "dudufdu", 3, 3, 1, 1,
                                 false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info_p) { return info_p.param.name; });

// A burst longer than a count holds is counted up to its top, and none of it reaches the
// next tick or frame.
TEST(InputEngineTest, ABurstOfTapsStopsAtTheTopAndEndsWithItsTick)
{
    const unsigned int space_l = KeysAndButtons::SPACE_KEYBOARD;
    InputEngine input_l;
    for (int tap_l = 0; tap_l < 10000; ++tap_l)
    {
        input_l.KeyOrButtonPressed(space_l);
        input_l.KeyOrButtonReleased(space_l);
    }
    input_l.KeyOrButtonPressed('B');
    input_l.BeginTick();
    EXPECT_EQ(input_l.KeyOrButtonPresses(space_l), 255u);
    EXPECT_EQ(input_l.KeyOrButtonReleases(space_l), 255u);
    EXPECT_EQ(input_l.KeyOrButtonPresses('B'), 1u);
    input_l.EndTick();
    input_l.EndFrame();
    input_l.BeginTick();
    EXPECT_EQ(input_l.KeyOrButtonPresses(space_l), 0u);
    EXPECT_EQ(input_l.KeyOrButtonReleases(space_l), 0u);
    EXPECT_EQ(input_l.KeyOrButtonPresses('B'), 0u);
    input_l.EndTick();
    EXPECT_EQ(input_l.KeyOrButtonPresses(space_l), 0u) << "in the frame";
}

TEST(InputEngineTest, WheelGivesWholeNotchesSinceThePreviousFrameAndKeepsTheRest)
{
    InputEngine input_l;
    EXPECT_EQ(input_l.GetWheelSteps(), 0);
    input_l.WheelTurned(120);
    input_l.WheelTurned(120);
    // 120 + 120 - 60 is 180: one whole notch of 120, with 60 left over that must outlive EndFrame.
    input_l.WheelTurned(-60);
    EXPECT_EQ(input_l.GetWheelSteps(), 1);
    input_l.EndFrame();
    EXPECT_EQ(input_l.GetWheelSteps(), 0);
    // The 60 carried over and this 60 make a full notch.
    input_l.WheelTurned(60);
    EXPECT_EQ(input_l.GetWheelSteps(), 1) << "two half notches over two frames";
    input_l.EndFrame();
    // Turning the other way gives negative steps, -360 / 120 = -3, with nothing left over from the
    // notch before.
    input_l.WheelTurned(-360);
    EXPECT_EQ(input_l.GetWheelSteps(), -3);
    input_l.EndFrame();
    EXPECT_EQ(input_l.GetWheelSteps(), 0);
}

// WM_CHAR's UTF-16 code units as the text the tick and the frame are told of.
struct TypedCase
{
    const char* name;
    std::vector<unsigned int> units;
    std::string text;
};

class InputEngineTypedTest : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(InputEngineTypedTest, CodeUnitsBecomeTheUtf8OfTheirCharacters)
{
    InputEngine input_l;
    for (unsigned int unit_l : GetParam().units)
    {
        input_l.CharacterTyped(unit_l);
    }
    input_l.BeginTick();
    EXPECT_EQ(input_l.TypedText(), GetParam().text) << "in the tick";
    input_l.EndTick();
    EXPECT_EQ(input_l.TypedText(), GetParam().text) << "in the frame";
    input_l.BeginTick();
    EXPECT_EQ(input_l.TypedText(), "") << "in the next tick";
    input_l.EndTick();
    input_l.EndFrame();
    EXPECT_EQ(input_l.TypedText(), "") << "in the next frame";
}

const TypedCase typedCases_c[] = {
    {"ascii", {'A', 'z', ' ', '~'}, "Az ~"},
    {"twoAndThreeBytes", {0xE9, 0x20AC, 0xFFFD}, "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD"},
    {"surrogatePair", {0xD83D, 0xDE00, 0xDBFF, 0xDFFF}, "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
    {"highAloneIsDropped", {0xD83D, 'a', 0xD83D}, "a"},
    {"lowAloneIsDropped", {0xDE00, 'b'}, "b"},
    {"secondHighReplacesTheFirst", {0xD83D, 0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
    {"controlCharactersAreKeys", {0x08, 0x0D, 0x1B, 0x09, 0x7F, 0x85, 'c'}, "c"},
    {"beyondOneCodeUnitIsNone", {0x1F600, 0x10041}, ""},
};

INSTANTIATE_TEST_SUITE_P(Units, InputEngineTypedTest, ::testing::ValuesIn(typedCases_c),
                         [](const ::testing::TestParamInfo<TypedCase>& info_p) {
                             return info_p.param.name;
                         });

TEST(InputEngineTest, GamepadAxesHoldWhatWasSetAndUnknownAxesReadZero)
{
    InputEngine input_l;
    for (int axis_l = -1; axis_l <= 6; ++axis_l)
    {
        EXPECT_EQ(input_l.GetGamepadAxis(axis_l), 0.0f) << axis_l;
    }
    for (int axis_l = -1; axis_l <= 6; ++axis_l)
    {
        // The valid axes 0 to 5 get values from -0.5 to 0.75, each different, so a mix-up shows.
        // Quarters are exact in a float, which allows plain equality. The calls for -1 and 6 must
        // change nothing.
        input_l.SetGamepadAxis(axis_l, 0.25f * static_cast<float>(axis_l) - 0.5f);
    }
    for (int axis_l = 0; axis_l < 6; ++axis_l)
    {
        EXPECT_EQ(input_l.GetGamepadAxis(axis_l), 0.25f * static_cast<float>(axis_l) - 0.5f);
    }
    for (int axis_l : {-1, 6, 1000})
    {
        EXPECT_EQ(input_l.GetGamepadAxis(axis_l), 0.0f) << axis_l;
    }
}

// The names stand for the window system's own codes, each its own.
TEST(DeviceInputTest, GamepadNamesAreTheWindowSystemsCodes)
{
    using namespace KeysAndButtons;
    const std::pair<unsigned int, unsigned int> names_l[] = {
        {A_GAMEPAD, VK_GAMEPAD_A},
        {B_GAMEPAD, VK_GAMEPAD_B},
        {X_GAMEPAD, VK_GAMEPAD_X},
        {Y_GAMEPAD, VK_GAMEPAD_Y},
        {RIGHTSHOULDER_GAMEPAD, VK_GAMEPAD_RIGHT_SHOULDER},
        {LEFTSHOULDER_GAMEPAD, VK_GAMEPAD_LEFT_SHOULDER},
        {LEFTTRIGGER_GAMEPAD, VK_GAMEPAD_LEFT_TRIGGER},
        {RIGHTTRIGGER_GAMEPAD, VK_GAMEPAD_RIGHT_TRIGGER},
        {DPADUP_GAMEPAD, VK_GAMEPAD_DPAD_UP},
        {DPADDOWN_GAMEPAD, VK_GAMEPAD_DPAD_DOWN},
        {DPADLEFT_GAMEPAD, VK_GAMEPAD_DPAD_LEFT},
        {DPADRIGHT_GAMEPAD, VK_GAMEPAD_DPAD_RIGHT},
        {MENU_GAMEPAD, VK_GAMEPAD_MENU},
        {VIEW_GAMEPAD, VK_GAMEPAD_VIEW},
        {LEFTSTICKBUTTON_GAMEPAD, VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON},
        {RIGHTSTICKBUTTON_GAMEPAD, VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON},
        {LEFTSTICKUP_GAMEPAD, VK_GAMEPAD_LEFT_THUMBSTICK_UP},
        {LEFTSTICKDOWN_GAMEPAD, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN},
        {LEFTSTICKRIGHT_GAMEPAD, VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT},
        {LEFTSTICKLEFT_GAMEPAD, VK_GAMEPAD_LEFT_THUMBSTICK_LEFT},
        {RIGHTSTICKUP_GAMEPAD, VK_GAMEPAD_RIGHT_THUMBSTICK_UP},
        {RIGHTSTICKDOWN_GAMEPAD, VK_GAMEPAD_RIGHT_THUMBSTICK_DOWN},
        {RIGHTSTICKRIGHT_GAMEPAD, VK_GAMEPAD_RIGHT_THUMBSTICK_RIGHT},
        {RIGHTSTICKLEFT_GAMEPAD, VK_GAMEPAD_RIGHT_THUMBSTICK_LEFT},
    };
    std::set<unsigned int> codes_l;
    for (const auto& name_l : names_l)
    {
        EXPECT_EQ(name_l.first, name_l.second);
        codes_l.insert(name_l.first);
    }
    // A set drops duplicates, so 24 entries mean that all the names differ. With 0xC3 lowest and
    // 0xDA highest they fill that range without a gap, and all lie below 256, where the table has
    // entries.
    EXPECT_EQ(codes_l.size(), 24u);
    EXPECT_EQ(*codes_l.begin(), 0xC3u);
    EXPECT_EQ(*codes_l.rbegin(), 0xDAu);
}

// Keys and buttons share one table, so no named key may sit on a button's entry.
TEST(DeviceInputTest, NamedKeysNeverShareAnEntryWithAButton)
{
    using namespace KeysAndButtons;
    const std::set<unsigned int> buttons_l = {LEFTBUTTON_MOUSE, RIGHTBUTTON_MOUSE,
                                              MIDDLEBUTTON_MOUSE, FORWARDBUTTON_MOUSE,
                                              BACKBUTTON_MOUSE};
    // Pins the numbers themselves. 3 is left out because the window system uses it for VK_CANCEL,
    // which is no button.
    EXPECT_EQ(buttons_l, (std::set<unsigned int>{1, 2, 4, 5, 6}));
    const unsigned int keys_l[] = {
        F4_KEYBOARD,        BACKSPACE_KEYBOARD, TAB_KEYBOARD,     ENTER_KEYBOARD,
        SHIFT_KEYBOARD,     CTRL_KEYBOARD,      ALT_KEYBOARD,     ESCAPE_KEYBOARD,
        SPACE_KEYBOARD,     LEFTARROW_KEYBOARD, UPARROW_KEYBOARD, RIGHTARROW_KEYBOARD,
        DOWNARROW_KEYBOARD, DIGIT0_KEYBOARD,    DIGIT9_KEYBOARD,  A_KEYBOARD,
        Z_KEYBOARD,         F1_KEYBOARD,        F12_KEYBOARD};
    for (unsigned int key_l : keys_l)
    {
        // A code of 256 or more would be ignored by the table, so its key would never read as
        // pressed.
        EXPECT_LT(key_l, 256u);
        EXPECT_EQ(buttons_l.count(key_l), 0u) << key_l;
    }
}
} // namespace
