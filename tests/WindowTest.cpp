/*
 * Takes windows through creation, showing, resizing, focus changes, closing and destruction, and
 * compares the messages they received with exact lists. The parameterised tests hold the real and
 * the null backend to the same lists; the desktop tests need a running X display and look at SDL
 * and X11 directly. Most event tests follow one path: create and show, forget what arrived so far,
 * inject a native event, pump until the awaited message is there, then compare. Messages that a
 * call sends synchronously are checked without pumping.
 */
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
class WindowTest : public WindowSystemTest
{
};

// Used as a filter: messages outside this list may arrive in between without upsetting the counts
// and the order.
const std::vector<UINT> lifeMessages_c = {WM_SIZE,  WM_ACTIVATEAPP, WM_ACTIVATE,
                                          WM_PAINT, WM_SETTEXT,     WM_DESTROY};

TEST_P(WindowTest, CreationSendsTheClientSizeBeforeReturning)
{
    HWND window_l = CreateRecordingWindow();
    ASSERT_NE(window_l, nullptr);
    // With no frame on the virtual display, the client area is the whole outer size.
    std::vector<Received> expected_l = {{window_l, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600)}};
    // Nothing has been pumped, so the message must have been delivered inside the creation call.
    // The list is unfiltered: no other message may arrive by then.
    EXPECT_EQ(ReceivedMessages(), expected_l);
    RECT client_l{};
    ASSERT_TRUE(GetClientRect(window_l, &client_l));
    EXPECT_EQ(client_l.right, 800);
    EXPECT_EQ(client_l.bottom, 600);
}

TEST_P(WindowTest, ALifeSendsItsMessagesSynchronouslyAndInOrder)
{
    HWND window_l = CreateRecordingWindow();
    ASSERT_NE(window_l, nullptr);
    // The result is the earlier visibility, not success: false, because the window was still
    // hidden.
    EXPECT_FALSE(ShowWindow(window_l, SW_SHOWDEFAULT));
    // The three are WM_SIZE from creation, then WM_ACTIVATEAPP and WM_ACTIVATE from showing.
    EXPECT_EQ(ReceivedMessages(lifeMessages_c).size(), 3u) << "activation arrived before return";
    EXPECT_TRUE(UpdateWindow(window_l));
    EXPECT_TRUE(SetWindowTextA(window_l, "42"));
    // Painting and the caption add one each, 3 + 2 = 5, again without a pump.
    EXPECT_EQ(ReceivedMessages(lifeMessages_c).size(), 5u);
    ResizeFromOutside(window_l, 640, 480);
    // A resize from outside comes as an event and needs pumping. The count is 2 because creation
    // already sent one WM_SIZE.
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_SIZE}).size() == 2; }));
    EXPECT_TRUE(DestroyWindow(window_l));

    std::vector<Received> received_l = ReceivedMessages(lifeMessages_c);
    ASSERT_EQ(received_l.size(), 7u);
    std::vector<UINT> order_l;
    for (const Received& message_l : received_l)
    {
        order_l.push_back(message_l.message);
    }
    std::vector<UINT> expected_l = {WM_SIZE,    WM_ACTIVATEAPP, WM_ACTIVATE, WM_PAINT,
                                    WM_SETTEXT, WM_SIZE,        WM_DESTROY};
    EXPECT_EQ(order_l, expected_l);
    EXPECT_EQ(received_l[1].wParam, 1u);
    EXPECT_EQ(received_l[2].wParam, static_cast<WPARAM>(WA_ACTIVE));
    // For WM_SETTEXT, lParam is a pointer to the text, so the characters are compared and not the
    // address.
    EXPECT_STREQ(reinterpret_cast<const char*>(received_l[4].lParam), "42");
    EXPECT_EQ(received_l[5].lParam, MAKELPARAM(640, 480));
}

TEST_P(WindowTest, ShowingAgainReportsItWasVisibleAndActivatesOnce)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    EXPECT_TRUE(ShowWindow(window_l, SW_SHOWDEFAULT));
    // One message of each kind, both from the first call; showing a visible window again must add
    // none.
    EXPECT_EQ(ReceivedMessages({WM_ACTIVATEAPP, WM_ACTIVATE}).size(), 2u);
}

TEST_P(WindowTest, TheCaptionIsSentOnlyWhenItChanges)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    // Creation and showing may already have sent a title, so the checks use differences from this
    // count.
    int before_l = TitlesSent();
    SetWindowTextA(window_l, "30");
    SetWindowTextA(window_l, "30");
    SetWindowTextA(window_l, "30");
    EXPECT_EQ(TitlesSent() - before_l, 1);
    SetWindowTextA(window_l, "");
    EXPECT_EQ(TitlesSent() - before_l, 2);
    // Starts non-empty, so the check for "" proves that an empty caption still writes the
    // terminator.
    char text_l[8] = "x";
    EXPECT_EQ(GetWindowTextA(window_l, text_l, sizeof text_l), 0);
    EXPECT_STREQ(text_l, "");
    SetWindowTextA(window_l, "123456789");
    // The buffer of 8 takes 7 characters and the terminator; "123456789" is cut to "1234567" and
    // the count leaves the terminator out.
    EXPECT_EQ(GetWindowTextA(window_l, text_l, sizeof text_l), 7);
    EXPECT_STREQ(text_l, "1234567");
}

TEST_P(WindowTest, ADestroyedWindowIsGoneWithItsQueuedMessages)
{
    HWND window_l = CreateRecordingWindow();
    // Posted and not pumped, so it is still queued when the window is destroyed.
    PostMessageA(window_l, WM_USER, 1, 2);
    ASSERT_TRUE(DestroyWindow(window_l));
    EXPECT_FALSE(DestroyWindow(window_l));
    EXPECT_FALSE(ShowWindow(window_l, SW_SHOWDEFAULT));
    EXPECT_FALSE(SetWindowTextA(window_l, "gone"));
    EXPECT_FALSE(PostMessageA(window_l, WM_USER, 0, 0));
    MSG message_l{};
    // Looks for messages of whichever window, and still finds neither the WM_USER posted earlier
    // nor the one refused after the destruction.
    EXPECT_FALSE(PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(ReceivedMessages({WM_DESTROY}).size(), 1u);
}

TEST_P(WindowTest, FocusChangesActivateAndDeactivateOnceEach)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    // Handles events still pending from showing before the record is cleared, so a late activation
    // cannot mix with the injected ones.
    PumpQueued();
    ForgetReceived();
    Inject(window_l, NativeEvent{NativeEventKind::FocusLost});
    // The same change reported twice must produce its messages once.
    Inject(window_l, NativeEvent{NativeEventKind::FocusLost});
    Inject(window_l, NativeEvent{NativeEventKind::FocusGained});
    Inject(window_l, NativeEvent{NativeEventKind::FocusGained});
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_ACTIVATE}).size() == 2; }));
    // The wait above ends at the second WM_ACTIVATE. Pumping what is left lets a surplus message
    // from the repeated FocusGained arrive and fail the comparison.
    PumpQueued();
    // The order is mirrored: losing focus deactivates the window before the application, gaining
    // it activates the application first.
    std::vector<Received> expected_l = {{window_l, WM_ACTIVATE, WA_INACTIVE, 0},
                                        {window_l, WM_ACTIVATEAPP, FALSE, 0},
                                        {window_l, WM_ACTIVATEAPP, TRUE, 0},
                                        {window_l, WM_ACTIVATE, WA_ACTIVE, 0}};
    EXPECT_EQ(ReceivedMessages({WM_ACTIVATE, WM_ACTIVATEAPP}), expected_l);
}

TEST_P(WindowTest, MinimisingReportsZeroByZeroAndRestoringTheClientSize)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    ForgetReceived();
    Inject(window_l, NativeEvent{NativeEventKind::Minimized});
    NativeEvent restored_l{NativeEventKind::Restored};
    // A restore event carries the client size in x and y, and it comes back as the lParam of
    // WM_SIZE.
    restored_l.x = 800;
    restored_l.y = 600;
    Inject(window_l, restored_l);
    ASSERT_TRUE(PumpUntil([this] { return ReceivedMessages({WM_SIZE}).size() == 2; }));
    std::vector<Received> expected_l = {{window_l, WM_SIZE, SIZE_MINIMIZED, 0},
                                        {window_l, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600)}};
    EXPECT_EQ(ReceivedMessages({WM_SIZE}), expected_l);
}

TEST_P(WindowTest, TheCloseBoxClosesThroughTheDefaultHandling)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    ForgetReceived();
    Inject(window_l, NativeEvent{NativeEventKind::CloseRequested});
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_DESTROY); }));
    // Only the close request was injected. The default handling turns SC_CLOSE into WM_CLOSE and
    // that into the destruction, so each step depends on the one before.
    std::vector<Received> expected_l = {{window_l, WM_SYSCOMMAND, SC_CLOSE, 0},
                                        {window_l, WM_CLOSE, 0, 0},
                                        {window_l, WM_DESTROY, 0, 0}};
    EXPECT_EQ(ReceivedMessages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), expected_l);
}

TEST_P(WindowTest, RectanglesAndStockResources)
{
    RECT rectangle_l{};
    ASSERT_TRUE(SetRect(&rectangle_l, 0, 0, 800, 600));
    ASSERT_TRUE(AdjustWindowRect(&rectangle_l, WS_OVERLAPPEDWINDOW, FALSE));
    // The frame belongs to the desktop's window manager: the outer size is what is asked.
    EXPECT_EQ(rectangle_l.right - rectangle_l.left, 800);
    EXPECT_EQ(rectangle_l.bottom - rectangle_l.top, 600);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);

class DesktopWindowTest : public DesktopTest
{
};

TEST_F(DesktopWindowTest, SitsAtTheTopLeftWithTheOuterSizeAsked)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    SDL_Window* native_l = SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_l));
    ASSERT_NE(native_l, nullptr);
    // Starting at -1 keeps the expected 0 from being a value that SDL never wrote.
    int x_l = -1;
    int y_l = -1;
    SDL_GetWindowPosition(native_l, &x_l, &y_l);
    EXPECT_EQ(x_l, 0);
    EXPECT_EQ(y_l, 0);
    EXPECT_TRUE((SDL_GetWindowFlags(native_l) & SDL_WINDOW_RESIZABLE) != 0);
    EXPECT_TRUE((SDL_GetWindowFlags(native_l) & SDL_WINDOW_SHOWN) != 0);
}

TEST_F(DesktopWindowTest, RunsOnADesktopDriver)
{
    ASSERT_NE(CreateRecordingWindow(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
}

// A window manager may tell the frame long after the window is shown: told two seconds late
// here, by a client of the display that writes the frame's extents as a window manager does,
// the frame still comes out of the 800 x 600.
TEST_F(DesktopWindowTest, AFrameToldLateStillComesOutOfTheOuterSize)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    SDL_Window* native_l = SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_l));
    SDL_SysWMinfo info_l;
    // SDL_GetWindowWMInfo reads the version to learn which structure layout the caller has; it
    // must be filled in before the call.
    SDL_VERSION(&info_l.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(native_l, &info_l));
    auto late_l = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits by pumping rather than sleeping, so events are still handled during the two seconds.
    // The result is not needed, since time is the only condition.
    PumpUntil([late_l] { return std::chrono::steady_clock::now() > late_l; });
    RECT client_l{};
    GetClientRect(window_l, &client_l);
    // Stops here if a frame was already taken off, because the later sizes would then prove
    // nothing about a late one.
    ASSERT_EQ(client_l.right, 800) << "no frame was told yet";
    ForgetReceived();

    // A second connection, separate from SDL's, plays the part of the window manager.
    Display* display_l = XOpenDisplay(nullptr);
    ASSERT_NE(display_l, nullptr);
    // Left, right, top, bottom, as openbox's.
    long extents_l[4] = {1, 1, 20, 5};
    // Xlib takes format 32 data as an array of long even where long has 64 bits, hence the element
    // type of extents_l.
    XChangeProperty(display_l, info_l.info.x11.window,
                    XInternAtom(display_l, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(extents_l), 4);
    // Closing also flushes the queued property change to the server; without a flush SDL would
    // never see it.
    XCloseDisplay(display_l);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_SIZE); }));
    // 800 - 1 - 1 = 798 in width and 600 - 20 - 5 = 575 in height.
    EXPECT_EQ(ReceivedMessages({WM_SIZE}).back().lParam, MAKELPARAM(798, 575));
    GetClientRect(window_l, &client_l);
    EXPECT_EQ(client_l.right, 798);
    EXPECT_EQ(client_l.bottom, 575);
}

// With its last window gone the layer stops SDL's video, and the next window starts it again
// with a new connection to the display: forty times in a row, each must come.
TEST_F(DesktopWindowTest, AWindowComesAgainRightAfterTheLastOneIsGone)
{
    for (int round_l = 0; round_l < 40; ++round_l)
    {
        HWND window_l = CreateRecordingWindow();
        ASSERT_NE(window_l, nullptr) << "round " << round_l;
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        ASSERT_TRUE(DestroyWindow(window_l));
        // Checked in each round, since a video system that stayed up would let the next creation
        // pass without a restart.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video did not stop";
    }
}

// Restores a variable of the environment when it goes.
class ChangedEnvironment
{
public:
    // A null value_p removes the variable for the object's lifetime. The old value is copied
    // before the change, because setenv and unsetenv may invalidate the pointer from getenv.
    ChangedEnvironment(const char* name_p, const char* value_p) : name_m(name_p)
    {
        const char* old_l = std::getenv(name_p);
        hadValue_m = old_l != nullptr;
        oldValue_m = hadValue_m ? old_l : "";
        if (value_p != nullptr)
        {
            setenv(name_p, value_p, 1);
        }
        else
        {
            unsetenv(name_p);
        }
    }
    ~ChangedEnvironment()
    {
        if (hadValue_m)
        {
            setenv(name_m.c_str(), oldValue_m.c_str(), 1);
        }
        else
        {
            unsetenv(name_m.c_str());
        }
    }

private:
    std::string name_m;
    // Tells a variable that was unset from one that was set but empty; oldValue_m is "" for both.
    bool hadValue_m;
    std::string oldValue_m;
};

TEST_F(DesktopWindowTest, WithNoDisplayThereIsNoWindow)
{
    ChangedEnvironment display_l("DISPLAY", nullptr);
    ChangedEnvironment wayland_l("WAYLAND_DISPLAY", nullptr);
    // A user's choice of an offscreen driver must not hide the game either.
    ChangedEnvironment driver_l("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(CreateRecordingWindow(), nullptr);
    EXPECT_TRUE(ReceivedMessages().empty());
}

TEST_F(DesktopWindowTest, ATerminationSignalBecomesTheCloseRequest)
{
    HWND window_l = CreateRecordingWindow();
    ShowWindow(window_l, SW_SHOWDEFAULT);
    PumpQueued();
    ForgetReceived();
    // From another thread while this one waits, as Ctrl+C in a terminal comes.
    std::thread signaller_l([] {
        // Gives the main thread time to reach WaitMessage, so that the signal has to wake a wait
        // already under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(getpid(), SIGTERM);
    });
    EXPECT_TRUE(WaitMessage());
    // Joined before the next ASSERT, which returns from the test on failure; destroying a thread
    // still joinable would end the process.
    signaller_l.join();
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_DESTROY); }));
    std::vector<Received> expected_l = {{window_l, WM_SYSCOMMAND, SC_CLOSE, 0},
                                        {window_l, WM_CLOSE, 0, 0},
                                        {window_l, WM_DESTROY, 0, 0}};
    EXPECT_EQ(ReceivedMessages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), expected_l);
}

TEST_F(DesktopWindowTest, InterruptIsTheSameRequest)
{
    HWND window_l = CreateRecordingWindow();
    ForgetReceived();
    // The signal goes to the calling thread and its handler has run when raise returns; the close
    // messages follow once events are pumped.
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_CLOSE); }));
    // The window was never shown, yet it is the one asked to close. With no such message, at
    // throws instead of reading past the end.
    EXPECT_EQ(ReceivedMessages({WM_SYSCOMMAND}).at(0).window, window_l);
}

} // namespace
