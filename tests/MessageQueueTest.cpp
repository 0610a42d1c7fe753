/*
 * Drives the window system's message queue through its Win32-style calls and checks order,
 * quitting, dispatching, default handling and waiting. Messages enter by posting, by injected
 * native events or, on the real backend, by SDL events pushed from a second thread. They leave
 * either through direct peeks, which bypass the window procedure, or through the pumping helpers,
 * after which the tests inspect what the window recorded. The shared tests run on both backends,
 * while those that depend on one backend's way of waiting have their own fixtures.
 */
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <time.h>
#include <utility>

namespace
{
class MessageQueueTest : public WindowSystemTest
{
protected:
    // The base set-up has to run before a window is opened. A fatal failure here makes GoogleTest
    // skip the test body, so the tests can use the window without checking it.
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        window_m = OpenShownWindow();
        ASSERT_NE(window_m, nullptr);
    }

    // The messages taken off the queue until the quit message or an empty queue; the
    // native events that came meanwhile are left out.
    std::vector<UINT> TakeUserMessages(bool& quit_p, WPARAM& quitCode_p)
    {
        std::vector<UINT> taken_l;
        // The flag is reset on each call, but the code is written only when a quit message is
        // taken, so it means something only if the flag is true.
        quit_p = false;
        MSG message_l{};
        while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE) != 0)
        {
            // The quit test must come before the range test below: WM_QUIT is numerically smaller
            // than WM_USER and would otherwise be dropped as a native message.
            if (message_l.message == WM_QUIT)
            {
                quit_p = true;
                quitCode_p = message_l.wParam;
                break;
            }
            if (message_l.message >= WM_USER)
            {
                taken_l.push_back(message_l.message);
            }
        }
        return taken_l;
    }

    HWND window_m = nullptr;
};

TEST_P(MessageQueueTest, PostedMessagesComeOutInTheOrderPosted)
{
    for (UINT message_l = WM_USER; message_l < WM_USER + 5; ++message_l)
    {
        ASSERT_TRUE(PostMessageA(window_m, message_l, message_l * 2, -1));
    }
    MSG first_l{};
    // Looks at the head of the queue without taking it. The full list of five expected further
    // down proves that the message stayed.
    ASSERT_TRUE(PeekMessageA(&first_l, nullptr, WM_USER, WM_USER + 4, PM_NOREMOVE));
    EXPECT_EQ(first_l.message, static_cast<UINT>(WM_USER)) << "not removed";
    EXPECT_EQ(first_l.hwnd, window_m);
    EXPECT_EQ(first_l.wParam, static_cast<WPARAM>(WM_USER * 2));
    EXPECT_EQ(first_l.lParam, -1);
    // Starts as true so that the later check proves the helper cleared it.
    bool quit_l = true;
    WPARAM code_l = 0;
    std::vector<UINT> expected_l = {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4};
    EXPECT_EQ(TakeUserMessages(quit_l, code_l), expected_l);
    EXPECT_FALSE(quit_l);
}

TEST_P(MessageQueueTest, QuitComesOnlyOnceEverythingElseIsTaken)
{
    PostMessageA(window_m, WM_USER, 0, 0);
    // Requested between two posts, yet expected after both of them, and also after the message
    // posted below without a window.
    PostQuitMessage(3);
    PostMessageA(window_m, WM_USER + 1, 0, 0);
    // A second request while one is pending changes nothing, not even the code.
    PostQuitMessage(9);
    PostMessageA(nullptr, WM_USER + 2, 0, 0);
    bool quit_l = false;
    WPARAM code_l = 0;
    std::vector<UINT> expected_l = {WM_USER, WM_USER + 1, WM_USER + 2};
    EXPECT_EQ(TakeUserMessages(quit_l, code_l), expected_l);
    EXPECT_TRUE(quit_l);
    EXPECT_EQ(code_l, 3u);
    // Taking the quit message uses up the request, so a second round finds neither messages nor
    // another quit.
    EXPECT_TRUE(TakeUserMessages(quit_l, code_l).empty());
    EXPECT_FALSE(quit_l) << "one quit message for two requests";
}

TEST_P(MessageQueueTest, DispatchingReachesTheWindowProcedureWithItsResult)
{
    PostMessageA(window_m, WM_USER + 7, 11, 22);
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_USER + 7); }));
    std::vector<Received> expected_l = {{window_m, WM_USER + 7, 11, 22}};
    EXPECT_EQ(ReceivedMessages({WM_USER + 7}), expected_l);
    // Built by hand and dispatched directly, because posting gives the caller no result. The
    // message has to be one with a non-zero answer, or a lost result would look the same as a
    // returned zero.
    MSG setText_l{window_m, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("t"), 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&setText_l), TRUE);
}

TEST_P(MessageQueueTest, DefaultHandlingHasADefinedResultForEveryMessage)
{
    const UINT messages_l[] = {WM_ERASEBKGND, WM_CHAR,    WM_MOUSEWHEEL, WM_ACTIVATE,
                               WM_USER + 3,   WM_KEYDOWN, WM_SIZE,       WM_PAINT};
    for (UINT message_l : messages_l)
    {
        EXPECT_EQ(DefWindowProcA(window_m, message_l, 1, 1), 0) << message_l;
    }
    // ShowWindow reports whether the window was visible before the call, so true means that none
    // of the messages above closed or hid it.
    EXPECT_TRUE(ShowWindow(window_m, SW_SHOWDEFAULT)) << "default handling left the window";
}

TEST_P(MessageQueueTest, AltF4IsTheSystemMenusClose)
{
    // KF_ALTDOWN is a flag of the high word of lParam, hence the shift by 16. The queue is not
    // pumped afterwards, so the whole chain down to WM_DESTROY has to run inside this one call.
    DefWindowProcA(window_m, WM_SYSKEYDOWN, VK_F4, LPARAM(KF_ALTDOWN) << 16);
    std::vector<Received> expected_l = {{window_m, WM_SYSCOMMAND, SC_CLOSE, 0},
                                        {window_m, WM_CLOSE, 0, 0},
                                        {window_m, WM_DESTROY, 0, 0}};
    EXPECT_EQ(ReceivedMessages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), expected_l);
}

TEST_P(MessageQueueTest, WaitReturnsAtOnceForAPostedMessage)
{
    PostMessageA(window_m, WM_USER, 0, 0);
    EXPECT_TRUE(WaitMessage());
    // Lets the helper below stop at a quit message and consume it, so the next request starts
    // afresh with nothing else posted by the test.
    PostQuitMessage(0);
    bool quit_l = false;
    WPARAM code_l = 0;
    EXPECT_EQ(TakeUserMessages(quit_l, code_l).size(), 1u);
    PostQuitMessage(0);
    EXPECT_TRUE(WaitMessage()) << "a pending quit ends the wait too";
}

TEST_P(MessageQueueTest, WaitReturnsForANativeEvent)
{
    NativeEvent key_l{NativeEventKind::KeyDown};
    key_l.virtualKey = 'A';
    Inject(window_m, key_l);
    // Waiting must leave the key in place, since the pump below still has to deliver it.
    ASSERT_TRUE(WaitMessage());
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_KEYDOWN); }));
    EXPECT_EQ(ReceivedMessages({WM_KEYDOWN}).at(0).wParam, static_cast<WPARAM>('A'));
}

TEST_P(MessageQueueTest, NativeInputKeepsItsArrivalOrderAmongPostedMessages)
{
    NativeEvent down_l{NativeEventKind::KeyDown};
    down_l.virtualKey = 'B';
    NativeEvent click_l{NativeEventKind::ButtonDown};
    click_l.x = 5;
    click_l.y = 6;
    NativeEvent up_l{NativeEventKind::KeyUp};
    up_l.virtualKey = 'B';
    Inject(window_m, down_l);
    Inject(window_m, click_l);
    Inject(window_m, up_l);
    // The post comes only after the key release was received, so all three native events are
    // certain to precede it.
    ASSERT_TRUE(PumpUntil([this] { return HasReceived(WM_KEYUP); }));
    PostMessageA(window_m, WM_USER, 0, 0);
    PumpQueued();
    std::vector<UINT> order_l;
    for (const Received& received_l :
         ReceivedMessages({WM_KEYDOWN, WM_LBUTTONDOWN, WM_KEYUP, WM_USER}))
    {
        order_l.push_back(received_l.message);
    }
    std::vector<UINT> expected_l = {WM_KEYDOWN, WM_LBUTTONDOWN, WM_KEYUP, WM_USER};
    EXPECT_EQ(order_l, expected_l);
}

// Posts one message the first time the queue is found empty, and counts the times.
class PostingQueueObserver : public WindowSystemHooks::QueueObserver
{
public:
    explicit PostingQueueObserver(HWND window_p) : window_m(window_p) {}
    void QueueEmpty() override
    {
        // Only the first call posts. Posting on every call would refill the queue each time it ran
        // dry, and a loop that peeks until nothing is left would never end.
        if (++told_m == 1)
        {
            PostMessageA(window_m, WM_USER + 9, 0, 0);
        }
    }

    HWND window_m;
    int told_m = 0;
};

TEST_P(MessageQueueTest, MessagePostedWhenThePeekFindsTheQueueEmptyIsTheOneItReturns)
{
    PumpQueued();
    PostingQueueObserver observer_l(window_m);
    WindowSystemHooks::SetQueueObserver(&observer_l);
    // Native events that arrive meanwhile come first; the observer is told once they are taken.
    MSG message_l{};
    // The loop stops at the peek during which the observer was told, so message_l still holds what
    // that very peek returned: the message posted from inside it.
    while (observer_l.told_m == 0 && PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE))
    {
    }
    EXPECT_EQ(observer_l.told_m, 1);
    EXPECT_EQ(message_l.message, static_cast<UINT>(WM_USER + 9));
    EXPECT_EQ(message_l.hwnd, window_m);

    // Neither a queued message nor a pending quit is an empty queue.
    PostMessageA(window_m, WM_USER, 0, 0);
    PostQuitMessage(4);
    std::vector<std::pair<UINT, int>> taken_l;
    while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE))
    {
        if (message_l.message >= WM_USER || message_l.message == WM_QUIT)
        {
            // Stores the observer's count beside each message. A 1 next to both entries shows that
            // it was not told again while a message or the quit was still waiting.
            taken_l.emplace_back(message_l.message, observer_l.told_m);
        }
    }
    // The observer is a local object, so it is unregistered before it goes out of scope.
    WindowSystemHooks::SetQueueObserver(nullptr);
    std::vector<std::pair<UINT, int>> expected_l = {{WM_USER, 1}, {WM_QUIT, 1}};
    EXPECT_EQ(taken_l, expected_l);
    EXPECT_EQ(observer_l.told_m, 2) << "the last peek found the queue empty";
}

INSTANTIATE_TEST_SUITE_P(Backends, MessageQueueTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);

// A derived fixture does not inherit the tests of its base, so only the tests written for it run
// on its backend.
class DesktopMessageQueueTest : public MessageQueueTest
{
};

double ProcessorSeconds()
{
    // This clock adds up the processor time of all threads in the process. Time spent blocked or
    // asleep does not count, which is what tells a sleeping wait from a polling one.
    timespec now_l{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now_l);
    return static_cast<double>(now_l.tv_sec) + static_cast<double>(now_l.tv_nsec) / 1e9;
}

TEST_P(DesktopMessageQueueTest, WaitingUsesNoProcessorTime)
{
    // The window number is looked up on the test's thread and copied into the lambda, so the
    // second thread touches nothing of the fixture.
    Uint32 window_l = WindowSystemTesting::NativeWindowOf(window_m);
    std::thread waker_l([window_l] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        SDL_Event key_l{};
        key_l.type = SDL_KEYDOWN;
        key_l.key.windowID = window_l;
        key_l.key.keysym.sym = SDLK_a;
        SDL_PushEvent(&key_l);
    });
    // Other programs on the display may wake the wait early; it is taken up again until the
    // key comes.
    double before_l = ProcessorSeconds();
    bool key_l = false;
    while (!key_l)
    {
        ASSERT_TRUE(WaitMessage());
        MSG message_l{};
        while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE))
        {
            // Once set, the flag stays set while the rest of the queue is drained, so messages
            // after the key cannot clear it.
            key_l = key_l || message_l.message == WM_KEYDOWN;
        }
    }
    double used_l = ProcessorSeconds() - before_l;
    waker_l.join();
    // A generous bound: a polling wait would use most of the second.
    EXPECT_LT(used_l, 0.2);
}

TEST_P(DesktopMessageQueueTest, AnEventWithoutAMessageKeepsTheWaitGoing)
{
    Uint32 window_l = WindowSystemTesting::NativeWindowOf(window_m);
    std::thread pusher_l([window_l] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event nothing_l{};
        nothing_l.type = SDL_USEREVENT;
        SDL_PushEvent(&nothing_l);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event key_l{};
        key_l.type = SDL_KEYDOWN;
        key_l.key.windowID = window_l;
        key_l.key.keysym.sym = SDLK_b;
        SDL_PushEvent(&key_l);
    });
    EXPECT_TRUE(WaitMessage());
    // After the join the key press has certainly been pushed, so the peeks below cannot run too
    // early.
    pusher_l.join();
    MSG message_l{};
    bool key_l = false;
    while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE))
    {
        key_l = key_l || message_l.message == WM_KEYDOWN;
    }
    EXPECT_TRUE(key_l);
}

INSTANTIATE_TEST_SUITE_P(Backends, DesktopMessageQueueTest, ::testing::Values(BackendKind::Real),
                         BackendName);

class NullMessageQueueTest : public MessageQueueTest
{
};

TEST_P(NullMessageQueueTest, WaitWithNothingScriptedReturnsFailure)
{
    // With no event scripted and no message posted, a blocking wait could never end, so this
    // backend has to report failure instead.
    EXPECT_FALSE(WaitMessage());
}

INSTANTIATE_TEST_SUITE_P(Backends, NullMessageQueueTest, ::testing::Values(BackendKind::Null),
                         BackendName);

// A failure names the messages it shows; the game's own go by their distance from WM_USER, and
// numbers without a name stay numbers.
TEST(ReceivedPrintTest, NamesTheMessageAndShowsItsParametersInHex)
{
    struct Printed
    {
        Received received;
        const char* text;
    };
    // The cases mark the edges of the naming: WM_USER itself has no offset, a higher number gets
    // one in hex, and 0xC001 stays a plain number although it too lies above WM_USER.
    const std::vector<Printed> cases_l = {
        {{nullptr, WM_KEYDOWN, 0x41, 0x1E0001}, "{WM_KEYDOWN, wParam 0x41, lParam 0x1E0001}"},
        {{nullptr, WM_NULL, 0, 0}, "{WM_NULL, wParam 0x0, lParam 0x0}"},
        {{nullptr, WM_XBUTTONDBLCLK, 0x20002, 0}, "{WM_XBUTTONDBLCLK, wParam 0x20002, lParam 0x0}"},
        {{nullptr, WM_ACTIVATEAPP, 1, 0}, "{WM_ACTIVATEAPP, wParam 0x1, lParam 0x0}"},
        {{nullptr, WM_USER, 0, 0}, "{WM_USER, wParam 0x0, lParam 0x0}"},
        {{nullptr, WM_USER + 0x2A, 0, 0}, "{WM_USER+0x2A, wParam 0x0, lParam 0x0}"},
        {{nullptr, 0x0113, 0, 0}, "{0x113, wParam 0x0, lParam 0x0}"},
        {{nullptr, 0xC001, 0, 0}, "{0xC001, wParam 0x0, lParam 0x0}"},
    };
    for (const Printed& case_l : cases_l)
    {
        EXPECT_EQ(::testing::PrintToString(case_l.received), case_l.text);
    }
}
} // namespace
