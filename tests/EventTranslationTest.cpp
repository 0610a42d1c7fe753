// Mouse input as messages: the same on the desktop (SDL events pushed as it delivers them)
// and on the null backend (scripted events).
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>

#include <cstdio>

namespace
{
// Each test injects native events into the one window that SetUp opens, then compares the messages
// that window received with a hand-written list. Key and Button build the events; Buttons pumps
// the queue and picks the mouse button messages out of what was recorded.
class EventTranslationTest : public WindowSystemTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before a window is opened. A failed assertion here is fatal, so the
        // test body does not run with a null window.
        WindowSystemTest::SetUp();
        window_m = OpenShownWindow();
        ASSERT_NE(window_m, nullptr);
    }

    // No test compares key messages; a held key shows only through the MK_ bits of the mouse
    // messages that follow it.
    void Key(int virtualKey_p, bool down_p)
    {
        NativeEvent event_l{down_p ? NativeEventKind::KeyDown : NativeEventKind::KeyUp};
        event_l.virtualKey = virtualKey_p;
        Inject(window_m, event_l);
    }

    void Button(NativeButton button_p, bool down_p, int x_p, int y_p)
    {
        NativeEvent event_l{down_p ? NativeEventKind::ButtonDown : NativeEventKind::ButtonUp};
        event_l.button = button_p;
        event_l.x = x_p;
        event_l.y = y_p;
        Inject(window_m, event_l);
    }

    // Waits for at least count_p button messages but returns all that were recorded, so a surplus
    // one breaks the caller's comparison. A wait that fails is not fatal: the caller still gets
    // what did arrive, and its own check shows the difference.
    std::vector<Received> Buttons(std::size_t count_p)
    {
        const std::vector<UINT> buttons_l = {WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_RBUTTONDOWN,
                                             WM_RBUTTONUP,   WM_MBUTTONDOWN, WM_MBUTTONUP,
                                             WM_XBUTTONDOWN, WM_XBUTTONUP};
        EXPECT_TRUE(PumpUntil([&] { return ReceivedMessages(buttons_l).size() >= count_p; }));
        return ReceivedMessages(buttons_l);
    }

    HWND window_m = nullptr;
};

// A message's wParam counts its own event: the left press already carries MK_LBUTTON, and the left
// release no longer does, leaving MK_SHIFT alone. Each message also keeps its own position, (10,
// 20) for the press and (11, 21) for the release.
TEST_P(EventTranslationTest, ShiftClickCarriesTheStateAfterTheEvent)
{
    Key(VK_SHIFT, true);
    Button(NativeButton::Left, true, 10, 20);
    Button(NativeButton::Left, false, 11, 21);
    // Shift goes up before Control goes down, so the middle click must show MK_CONTROL without a
    // left-over MK_SHIFT.
    Key(VK_SHIFT, false);
    Key(VK_CONTROL, true);
    Button(NativeButton::Middle, true, 1, 2);
    Button(NativeButton::Middle, false, 1, 2);
    std::vector<Received> expected_l = {
        {window_m, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20)},
        {window_m, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(11, 21)},
        {window_m, WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, MAKELPARAM(1, 2)},
        {window_m, WM_MBUTTONUP, MK_CONTROL, MAKELPARAM(1, 2)}};
    EXPECT_EQ(Buttons(4), expected_l);
}

// Both extra buttons share one message, so the high word says which one changed and the low word
// which are held now. When Extra1 goes up while Extra2 is down, the low word is MK_XBUTTON2 and
// the high word XBUTTON1.
TEST_P(EventTranslationTest, ExtraButtonsNameThemselvesInTheHighWord)
{
    Button(NativeButton::Extra1, true, 3, 4);
    Button(NativeButton::Extra2, true, 3, 4);
    Button(NativeButton::Extra1, false, 3, 4);
    Button(NativeButton::Extra2, false, 3, 4);
    std::vector<Received> expected_l = {
        {window_m, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(3, 4)},
        {window_m, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1 | MK_XBUTTON2, XBUTTON2),
         MAKELPARAM(3, 4)},
        {window_m, WM_XBUTTONUP, MAKEWPARAM(MK_XBUTTON2, XBUTTON1), MAKELPARAM(3, 4)},
        {window_m, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), MAKELPARAM(3, 4)}};
    EXPECT_EQ(Buttons(4), expected_l);
}

TEST_P(EventTranslationTest, AButtonReleasedWhileAnotherIsHeldStillReportsTheOther)
{
    Button(NativeButton::Right, true, 0, 0);
    Button(NativeButton::Left, true, 0, 0);
    Button(NativeButton::Left, false, 0, 0);
    Button(NativeButton::Right, false, 0, 0);
    std::vector<Received> received_l = Buttons(4);
    // Stops here on a wrong count, since the lines below index four entries.
    ASSERT_EQ(received_l.size(), 4u);
    EXPECT_EQ(received_l[0].wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(received_l[1].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_RBUTTON));
    EXPECT_EQ(received_l[2].wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(received_l[3].wParam, 0u);
}

TEST_P(EventTranslationTest, PositionsAreSignedSixteenBitClientPixels)
{
    NativeEvent move_l{NativeEventKind::MouseMove};
    move_l.x = 5;
    move_l.y = -1;
    Inject(window_m, move_l);
    // Waits for the injected position itself, so a move to some other place does not end the wait.
    // A y of -1 is stored as 0xFFFF in the high word.
    ASSERT_TRUE(PumpUntil([this] {
        for (const Received& received_l : ReceivedMessages({WM_MOUSEMOVE}))
        {
            if (received_l.lParam == MAKELPARAM(5, 0xFFFF))
            {
                return true;
            }
        }
        return false;
    }));
    // MAKEPOINTS reads each half as a signed short, which turns 0xFFFF back into -1.
    POINTS position_l = MAKEPOINTS(ReceivedMessages({WM_MOUSEMOVE}).back().lParam);
    EXPECT_EQ(position_l.x, 5);
    EXPECT_EQ(position_l.y, -1);
}

TEST_P(EventTranslationTest, TheWheelTurnsInStepsOfTheWheelDelta)
{
    NativeEvent wheel_l{NativeEventKind::Wheel};
    wheel_l.wheelNotches = -2;
    Inject(window_m, wheel_l);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_MOUSEWHEEL); }));
    WPARAM wParam_l = ReceivedMessages({WM_MOUSEWHEEL}).at(0).wParam;
    // The high word is signed: two notches down give -2 * 120 = -240. The low word holds the keys
    // and buttons, none of which is down here.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wParam_l), -2 * WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wParam_l), 0);
}

// Win32's WM_CHAR carries UTF-16: a character beyond the 16-bit plane is two messages.
TEST_P(EventTranslationTest, TypedCharactersComeAsUtf16CodeUnits)
{
    for (char32_t character_l : {U'a', U'\u00E9', U'\U0001F600', U'\u4E2D'})
    {
        NativeEvent text_l{NativeEventKind::Text};
        text_l.character = character_l;
        Inject(window_m, text_l);
    }
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_CHAR}).size() >= 5; }));
    std::vector<WPARAM> units_l;
    for (const Received& received_l : ReceivedMessages({WM_CHAR}))
    {
        EXPECT_EQ(received_l.window, window_m);
        EXPECT_EQ(received_l.lParam, 1);
        units_l.push_back(received_l.wParam);
    }
    EXPECT_EQ(units_l, (std::vector<WPARAM>{0x61, 0xE9, 0xD83D, 0xDE00, 0x4E2D}));
}

INSTANTIATE_TEST_SUITE_P(Backends, EventTranslationTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);
// A suite of its own, so that it can be instantiated for the null backend alone; the tests of the
// base fixture are not repeated for it.
class NullEventTranslationTest : public EventTranslationTest
{
};

TEST_P(NullEventTranslationTest, ATerminationRequestClosesEveryWindow)
{
    HWND second_l = CreateRecordingWindow("Second");
    // The event names no window, yet each open window must get exactly one WM_CLOSE, in the order
    // the windows were created.
    WindowSystemTesting::ScriptEvent(nullptr, NativeEvent{NativeEventKind::TerminationRequested});
    PumpQueued();
    std::vector<Received> closes_l = ReceivedMessages({WM_CLOSE});
    ASSERT_EQ(closes_l.size(), 2u);
    EXPECT_EQ(closes_l[0].window, window_m);
    EXPECT_EQ(closes_l[1].window, second_l);
}

class RealEventTranslationTest : public EventTranslationTest
{
};

// An input method hands over several characters at once; text that stops being UTF-8 stops
// there.
TEST_P(RealEventTranslationTest, OneTextEventOfSeveralCharactersIsOneMessageEach)
{
    SDL_Event text_l{};
    text_l.type = SDL_TEXTINPUT;
    text_l.text.windowID = WindowSystemTesting::NativeWindowOf(window_m);
    std::snprintf(text_l.text.text, sizeof(text_l.text.text), "%s",
                  "z\xC3\xB1\xF0\x9F\x98\x80!\xFFq");
    ASSERT_EQ(SDL_PushEvent(&text_l), 1) << SDL_GetError();
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_CHAR}).size() >= 5; }));
    PumpQueued();
    std::vector<WPARAM> units_l;
    for (const Received& received_l : ReceivedMessages({WM_CHAR}))
    {
        units_l.push_back(received_l.wParam);
    }
    EXPECT_EQ(units_l, (std::vector<WPARAM>{'z', 0xF1, 0xD83D, 0xDE00, '!'}));
}

INSTANTIATE_TEST_SUITE_P(Backends, RealEventTranslationTest, ::testing::Values(BackendKind::Real),
                         BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, NullEventTranslationTest, ::testing::Values(BackendKind::Null),
                         BackendName);
} // namespace
