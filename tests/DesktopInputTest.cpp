// The whole path from the display server: keys and clicks sent with xdotool to a real
// window reach its procedure as the window system's messages.
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace
{
// Runs xdotool with the arguments and waits for it. It gets /dev/null for its streams, so
// that nothing reading ours waits on it.
int RunXdotool(std::vector<std::string> arguments_p)
{
    arguments_p.insert(arguments_p.begin(), "xdotool");
    std::vector<char*> argv_l;
    for (std::string& argument_l : arguments_p)
    {
        argv_l.push_back(argument_l.data());
    }
    argv_l.push_back(nullptr);
    posix_spawn_file_actions_t actions_l;
    posix_spawn_file_actions_init(&actions_l);
    for (int stream_l = 0; stream_l < 3; ++stream_l)
    {
        posix_spawn_file_actions_addopen(&actions_l, stream_l, "/dev/null", O_RDWR, 0);
    }
    pid_t child_l = -1;
    int spawned_l = posix_spawnp(&child_l, "xdotool", &actions_l, nullptr, argv_l.data(), environ);
    posix_spawn_file_actions_destroy(&actions_l);
    if (spawned_l != 0)
    {
        return -1;
    }
    int status_l = 0;
    waitpid(child_l, &status_l, 0);
    return WIFEXITED(status_l) ? WEXITSTATUS(status_l) : -1;
}

class DesktopInputTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window_m = CreateRecordingWindow();
        ASSERT_NE(window_m, nullptr);
        ShowWindow(window_m, SW_SHOWDEFAULT);
        // Waiting for the pointer to arrive fails when it is there already, so it leaves first.
        RunXdotool({"mousemove", "50", "60"});
        ASSERT_EQ(RunXdotool({"mousemove", "--sync", "100", "120"}), 0);
        PumpQueued();
        ForgetReceived();
    }

    HWND window_m = nullptr;
};

TEST_F(DesktopInputTest, TypedKeysArriveAsKeyMessagesInOrder)
{
    ASSERT_EQ(RunXdotool({"key", "--delay", "5", "a", "1", "Left", "F1", "shift+b", "Escape"}), 0);
    const std::vector<WPARAM> expected_l = {'A', '1', VK_LEFT, VK_F1, VK_SHIFT, 'B', VK_ESCAPE};
    ASSERT_TRUE(
        PumpUntil([&] { return ReceivedMessages({WM_KEYUP}).size() >= expected_l.size(); }));
    std::vector<WPARAM> downs_l;
    for (const Received& received_l : ReceivedMessages({WM_KEYDOWN}))
    {
        downs_l.push_back(received_l.wParam);
    }
    EXPECT_EQ(downs_l, expected_l);
}

// The layout's characters, Shift's included, as WM_CHAR. (A character the keymap lacks, which
// xdotool maps to a spare key for the moment, never reaches SDL under Xvfb.)
TEST_F(DesktopInputTest, TypedTextArrivesAsCharacterMessages)
{
    ASSERT_EQ(RunXdotool({"type", "--delay", "5", "aB1 ?"}), 0);
    const std::vector<WPARAM> expected_l = {'a', 'B', '1', ' ', '?'};
    ASSERT_TRUE(PumpUntil([&] { return ReceivedMessages({WM_CHAR}).size() >= expected_l.size(); }));
    std::vector<WPARAM> characters_l;
    for (const Received& received_l : ReceivedMessages({WM_CHAR}))
    {
        characters_l.push_back(received_l.wParam);
    }
    EXPECT_EQ(characters_l, expected_l);
}

TEST_F(DesktopInputTest, AltHeldFromTheKeyboardGivesSystemKeys)
{
    ASSERT_EQ(RunXdotool({"key", "--delay", "5", "alt+x"}), 0);
    const std::vector<UINT> keys_l = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
    ASSERT_TRUE(PumpUntil([&] { return ReceivedMessages(keys_l).size() >= 4; }));
    // xdotool lets go of Alt first, so X comes up as a plain key.
    std::vector<std::pair<UINT, WPARAM>> received_l;
    for (const Received& message_l : ReceivedMessages(keys_l))
    {
        received_l.emplace_back(message_l.message, message_l.wParam);
    }
    const std::vector<std::pair<UINT, WPARAM>> expected_l = {
        {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSKEYUP, VK_MENU}, {WM_KEYUP, 'X'}};
    EXPECT_EQ(received_l, expected_l);
}

TEST_F(DesktopInputTest, ShiftClickAndTheExtraButtons)
{
    ASSERT_EQ(RunXdotool({"keydown", "--delay", "5",       "shift",   "click", "--delay", "5",
                          "1",       "keyup",   "--delay", "5",       "shift", "click",   "--delay",
                          "5",       "8",       "click",   "--delay", "5",     "9"}),
              0);
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_XBUTTONUP}).size() >= 2; }));
    std::vector<Received> left_l = ReceivedMessages({WM_LBUTTONDOWN, WM_LBUTTONUP});
    std::vector<Received> expected_l = {
        {window_m, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(100, 120)},
        {window_m, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(100, 120)}};
    EXPECT_EQ(left_l, expected_l);
    std::vector<Received> extra_l = ReceivedMessages({WM_XBUTTONDOWN});
    ASSERT_EQ(extra_l.size(), 2u);
    EXPECT_EQ(extra_l[0].wParam, MAKEWPARAM(MK_XBUTTON1, XBUTTON1));
    EXPECT_EQ(extra_l[1].wParam, MAKEWPARAM(MK_XBUTTON2, XBUTTON2));
}

// Another program's window on the same display, mapped until the test ends.
class OtherWindow
{
public:
    OtherWindow()
    {
        display_m = XOpenDisplay(nullptr);
        if (display_m == nullptr)
        {
            return;
        }
        window_m = XCreateSimpleWindow(display_m, DefaultRootWindow(display_m), 300, 300, 200, 100,
                                       0, 0, 0);
        XSelectInput(display_m, window_m, StructureNotifyMask);
        XMapWindow(display_m, window_m);
        XEvent event_l{};
        do
        {
            XNextEvent(display_m, &event_l);
        } while (event_l.type != MapNotify);
    }
    ~OtherWindow()
    {
        if (display_m != nullptr)
        {
            XDestroyWindow(display_m, window_m);
            XCloseDisplay(display_m);
        }
    }
    std::string Id() const { return std::to_string(window_m); }

private:
    Display* display_m = nullptr;
    Window window_m = 0;
};

std::string XWindowOf(HWND window_p)
{
    SDL_SysWMinfo info_l;
    SDL_VERSION(&info_l.version);
    SDL_GetWindowWMInfo(SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_p)),
                        &info_l);
    return std::to_string(info_l.info.x11.window);
}

// Keys and buttons held as another window takes the focus are released before the window is
// deactivated: let go of over there, they would never come up here.
TEST_F(DesktopInputTest, KeysAndButtonsHeldWhenAnotherWindowTakesTheFocusAreReleasedFirst)
{
    ASSERT_EQ(RunXdotool({"keydown", "--delay", "5", "a", "shift"}), 0);
    ASSERT_EQ(RunXdotool({"mousedown", "3"}), 0);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_RBUTTONDOWN); }));
    ASSERT_EQ(ReceivedMessages({WM_KEYDOWN}).size(), 2u);
    ForgetReceived();

    OtherWindow other_l;
    ASSERT_EQ(RunXdotool({"windowfocus", "--sync", other_l.Id()}), 0);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_ACTIVATEAPP); }));
    std::vector<Received> expected_l = {{window_m, WM_KEYUP, 'A', 0},
                                        {window_m, WM_KEYUP, VK_SHIFT, 0},
                                        {window_m, WM_RBUTTONUP, 0, MAKELPARAM(100, 120)},
                                        {window_m, WM_ACTIVATE, WA_INACTIVE, 0},
                                        {window_m, WM_ACTIVATEAPP, FALSE, 0}};
    std::vector<Received> received_l =
        ReceivedMessages({WM_KEYUP, WM_RBUTTONUP, WM_ACTIVATE, WM_ACTIVATEAPP});
    // The key messages' lParam is the keyboard's business; only their order and codes count.
    for (Received& message_l : received_l)
    {
        message_l.lParam = message_l.message == WM_KEYUP ? 0 : message_l.lParam;
    }
    EXPECT_EQ(received_l, expected_l);

    // Let go of while the other window has the focus, and the focus comes back.
    RunXdotool({"keyup", "--delay", "5", "a", "shift"});
    RunXdotool({"mouseup", "3"});
    ForgetReceived();
    ASSERT_EQ(RunXdotool({"windowfocus", "--sync", XWindowOf(window_m)}), 0);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_ACTIVATE); }));
    PumpQueued();
    EXPECT_TRUE(ReceivedMessages({WM_KEYDOWN, WM_KEYUP}).empty());
}

TEST_F(DesktopInputTest, TheDesktopKnowsTheWindowByItsClassName)
{
    SDL_SysWMinfo info_l;
    SDL_VERSION(&info_l.version);
    SDL_Window* native_l = SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_m));
    ASSERT_TRUE(SDL_GetWindowWMInfo(native_l, &info_l));
    FILE* search_l = popen("xdotool search --classname '^Orrivane$' 2>/dev/null", "r");
    ASSERT_NE(search_l, nullptr);
    unsigned long found_l = 0;
    int read_l = std::fscanf(search_l, "%lu", &found_l);
    pclose(search_l);
    ASSERT_EQ(read_l, 1);
    EXPECT_EQ(found_l, static_cast<unsigned long>(info_l.info.x11.window));
}
} // namespace
