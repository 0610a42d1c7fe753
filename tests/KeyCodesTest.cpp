// Keys pushed onto SDL's queue as the desktop delivers them, through the real translation.
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>

namespace
{
// One key as SDL reports it and as the window message must carry it. The virtual key follows from
// the layout's key, the scan code from the physical place.
struct KeyCase
{
    const char* name;
    SDL_Keycode key;
    SDL_Scancode place;
    WPARAM virtualKey;
    // The low byte goes into the message; 0xE0 above it marks an extended key, such as the arrows
    // or the right Ctrl.
    int scanCode;
};

void PrintTo(const KeyCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

// The KF_ flags are defined for the high word of lParam, hence the shift: KF_EXTENDED, 0x0100,
// becomes bit 24. The cast comes first because KF_UP, 0x8000, would otherwise be shifted into the
// sign bit of a 32-bit int.
const LPARAM extended_c = LPARAM(KF_EXTENDED) << 16;
const LPARAM context_c = LPARAM(KF_ALTDOWN) << 16;
const LPARAM previous_c = LPARAM(KF_REPEAT) << 16;
const LPARAM transition_c = LPARAM(KF_UP) << 16;

class KeyCodesTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window_m = OpenShownWindow();
        ASSERT_NE(window_m, nullptr);
    }

    // The event starts out zeroed and keysym.mod stays 0, so a held Alt or Ctrl shows only through
    // the events pushed before. A failed ASSERT leaves this helper but not the test that called
    // it.
    void Push(SDL_Keycode key_p, SDL_Scancode place_p, bool down_p, bool repeat_p = false)
    {
        SDL_Event event_l{};
        event_l.type = down_p ? SDL_KEYDOWN : SDL_KEYUP;
        event_l.key.windowID = WindowSystemTesting::NativeWindowOf(window_m);
        event_l.key.state = down_p ? SDL_PRESSED : SDL_RELEASED;
        event_l.key.repeat = repeat_p ? 1 : 0;
        event_l.key.keysym.sym = key_p;
        event_l.key.keysym.scancode = place_p;
        ASSERT_EQ(SDL_PushEvent(&event_l), 1);
    }

    // Waits for at least count_p key messages but returns all that arrived, so comparing whole
    // lists also catches extra ones. When too few come, the shorter list is returned after the
    // failure; tests that index into it check its size first.
    std::vector<Received> KeyMessages(std::size_t count_p)
    {
        const std::vector<UINT> keys_l = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
        EXPECT_TRUE(PumpUntil([&] { return ReceivedMessages(keys_l).size() >= count_p; }));
        return ReceivedMessages(keys_l);
    }

    HWND window_m = nullptr;
};

// The lParam of a first press: repeat count 1 in the low word, the scan code's low byte in bits 16
// to 23, and the extended bit. 0x1E gives 0x001E0001, 0xE04B gives 0x014B0001.
LPARAM KeyData(int scanCode_p)
{
    return 1 | (static_cast<LPARAM>(scanCode_p & 0xFF) << 16) |
           ((scanCode_p & 0xE000) == 0xE000 ? extended_c : 0);
}

class VirtualKeyTableTest : public KeyCodesTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Both Shift keys give VK_SHIFT and both Ctrl keys VK_CONTROL; only the scan code and the extended
// bit tell the sides apart. F10 and Alt are absent because they arrive as system keys and have
// tests of their own.
const KeyCase keyCases_c[] = {
    {"A", SDLK_a, SDL_SCANCODE_A, 'A', 0x1E},
    {"M", SDLK_m, SDL_SCANCODE_M, 'M', 0x32},
    {"Z", SDLK_z, SDL_SCANCODE_Z, 'Z', 0x2C},
    {"Digit0", SDLK_0, SDL_SCANCODE_0, '0', 0x0B},
    {"Digit1", SDLK_1, SDL_SCANCODE_1, '1', 0x02},
    {"Digit9", SDLK_9, SDL_SCANCODE_9, '9', 0x0A},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, VK_F1, 0x3B},
    {"F4", SDLK_F4, SDL_SCANCODE_F4, VK_F4, 0x3E},
    {"F9", SDLK_F9, SDL_SCANCODE_F9, VK_F9, 0x43},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, VK_F11, 0x57},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, VK_F12, 0x58},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT, 0xE04B},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, VK_UP, 0xE048},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT, 0xE04D},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN, 0xE050},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE, 0x39},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN, 0x1C},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01},
    {"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A},
    {"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36},
    {"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D},
    {"RightCtrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL, 0xE01D},
    // A layout that puts Q where A is: the code follows the layout, the scan code the place.
    {"LayoutQOnThePlaceOfA", SDLK_q, SDL_SCANCODE_A, 'Q', 0x1E},
};

TEST_P(VirtualKeyTableTest, PressAndReleaseCarryTheCodeAndKeyData)
{
    const KeyCase& case_l = GetParam();
    Push(case_l.key, case_l.place, true);
    Push(case_l.key, case_l.place, false);
    // A release says that the key was down before and is now going up, so both bits are added: for
    // A, 0xC01E0001.
    std::vector<Received> expected_l = {
        {window_m, WM_KEYDOWN, case_l.virtualKey, KeyData(case_l.scanCode)},
        {window_m, WM_KEYUP, case_l.virtualKey,
         KeyData(case_l.scanCode) | previous_c | transition_c}};
    EXPECT_EQ(KeyMessages(2), expected_l);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTableTest, ::testing::ValuesIn(keyCases_c),
                         [](const ::testing::TestParamInfo<KeyCase>& info_p) {
                             return std::string(info_p.param.name);
                         });

TEST_F(KeyCodesTest, AltMakesTheSystemForms)
{
    Push(SDLK_LALT, SDL_SCANCODE_LALT, true);
    Push(SDLK_a, SDL_SCANCODE_A, true);
    Push(SDLK_a, SDL_SCANCODE_A, false);
    Push(SDLK_LALT, SDL_SCANCODE_LALT, false);
    // Alt's own release is still a system message with the context bit; this press shows that the
    // plain form returns right after it.
    Push(SDLK_x, SDL_SCANCODE_X, true);
    std::vector<Received> expected_l = {
        {window_m, WM_SYSKEYDOWN, VK_MENU, KeyData(0x38) | context_c},
        {window_m, WM_SYSKEYDOWN, 'A', KeyData(0x1E) | context_c},
        {window_m, WM_SYSKEYUP, 'A', KeyData(0x1E) | context_c | previous_c | transition_c},
        {window_m, WM_SYSKEYUP, VK_MENU, KeyData(0x38) | context_c | previous_c | transition_c},
        {window_m, WM_KEYDOWN, 'X', KeyData(0x2D)}};
    EXPECT_EQ(KeyMessages(5), expected_l);
}

TEST_F(KeyCodesTest, F10AloneIsASystemKey)
{
    Push(SDLK_F10, SDL_SCANCODE_F10, true);
    Push(SDLK_F10, SDL_SCANCODE_F10, false);
    // A system message without the context bit, since Alt is not down.
    std::vector<Received> expected_l = {
        {window_m, WM_SYSKEYDOWN, VK_F10, KeyData(0x44)},
        {window_m, WM_SYSKEYUP, VK_F10, KeyData(0x44) | previous_c | transition_c}};
    EXPECT_EQ(KeyMessages(2), expected_l);
}

TEST_F(KeyCodesTest, RightAltWithCtrlIsNoSystemKey)
{
    Push(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
    // Ctrl with the right Alt is how AltGr arrives on Windows layouts that have it, and it is used
    // for typing characters, so E must come as a plain WM_KEYDOWN. The Ctrl press has to come
    // first.
    Push(SDLK_RALT, SDL_SCANCODE_RALT, true);
    Push(SDLK_e, SDL_SCANCODE_E, true);
    std::vector<Received> received_l = KeyMessages(3);
    ASSERT_EQ(received_l.size(), 3u);
    EXPECT_EQ(received_l[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(received_l[1].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(received_l[2].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(received_l[2].wParam, static_cast<WPARAM>('E'));
}

TEST_F(KeyCodesTest, AHeldKeyRepeatsKeyDownWithThePreviousStateSet)
{
    Push(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
    Push(SDLK_LEFT, SDL_SCANCODE_LEFT, true, true);
    Push(SDLK_LEFT, SDL_SCANCODE_LEFT, true, true);
    Push(SDLK_LEFT, SDL_SCANCODE_LEFT, false);
    std::vector<Received> received_l = KeyMessages(4);
    ASSERT_EQ(received_l.size(), 4u);
    // The first press finds the key up, so the bit is clear; the two repeats are otherwise
    // ordinary WM_KEYDOWN messages and differ from it by this bit.
    EXPECT_EQ(received_l[0].lParam & previous_c, 0);
    for (int index_l = 1; index_l < 3; ++index_l)
    {
        EXPECT_EQ(received_l[index_l].message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(received_l[index_l].wParam, static_cast<WPARAM>(VK_LEFT));
        EXPECT_NE(received_l[index_l].lParam & previous_c, 0);
    }
    EXPECT_EQ(received_l[3].message, static_cast<UINT>(WM_KEYUP));
}

TEST_F(KeyCodesTest, KeysWithoutACodeSendNothing)
{
    Push(SDLK_MODE, SDL_SCANCODE_MODE, true);
    // Silence cannot be waited for, so A serves as a marker: events are taken in order, and if A
    // is the first and only message, the key before it sent none.
    Push(SDLK_a, SDL_SCANCODE_A, true);
    std::vector<Received> received_l = KeyMessages(1);
    ASSERT_EQ(received_l.size(), 1u);
    EXPECT_EQ(received_l[0].wParam, static_cast<WPARAM>('A'));
}
} // namespace
