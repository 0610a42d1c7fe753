// The layer's placement calls on either backend: moving and sizing with the client size sent,
// the style's frame taking effect with SWP_FRAMECHANGED, and the window's display.
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <SDL.h>

namespace
{
class WindowPlacementTest : public WindowSystemTest
{
protected:
    SDL_Window* Native(HWND window_p)
    {
        return SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_p));
    }
};

TEST_P(WindowPlacementTest, SetWindowPosMovesSizesAndSendsTheNewClientSize)
{
    HWND window_l = OpenShownWindow();
    ASSERT_TRUE(SetWindowPos(window_l, nullptr, 40, 30, 640, 360, SWP_NOZORDER));
    std::vector<Received> expected_l = {{window_l, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 360)}};
    EXPECT_EQ(ReceivedMessages({WM_SIZE}), expected_l);
    RECT outer_l{};
    RECT client_l{};
    ASSERT_TRUE(GetWindowRect(window_l, &outer_l));
    ASSERT_TRUE(GetClientRect(window_l, &client_l));
    // No frame on the virtual display: the outer rectangle is the client area.
    EXPECT_EQ(outer_l.left, 40);
    EXPECT_EQ(outer_l.top, 30);
    EXPECT_EQ(outer_l.right, 680);
    EXPECT_EQ(outer_l.bottom, 390);
    EXPECT_EQ(client_l.right, 640);
    EXPECT_EQ(client_l.bottom, 360);
    // Neither moved nor sized: the same place, and no WM_SIZE for an unchanged client area.
    ForgetReceived();
    ASSERT_TRUE(SetWindowPos(window_l, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOSIZE));
    ASSERT_TRUE(GetWindowRect(window_l, &outer_l));
    EXPECT_EQ(outer_l.left, 40);
    EXPECT_EQ(outer_l.right, 680);
    EXPECT_TRUE(ReceivedMessages({WM_SIZE}).empty());
    EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(nullptr, &outer_l));
}

TEST_P(WindowPlacementTest, TheStylesFrameComesWithFrameChanged)
{
    HWND window_l = OpenShownWindow();
    EXPECT_EQ(GetWindowLongA(window_l, GWL_STYLE), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(SetWindowLongA(window_l, GWL_STYLE, WS_POPUP), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Visibility stays as the window is.
    EXPECT_EQ(GetWindowLongA(window_l, GWL_STYLE), WS_POPUP | WS_VISIBLE);
    const Uint32 borderless_c = SDL_WINDOW_BORDERLESS;
    if (Real())
    {
        EXPECT_EQ(SDL_GetWindowFlags(Native(window_l)) & borderless_c, 0u);
    }
    SetWindowPos(window_l, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    if (Real())
    {
        EXPECT_EQ(SDL_GetWindowFlags(Native(window_l)) & borderless_c, borderless_c);
    }
    SetWindowLongA(window_l, GWL_STYLE, WS_OVERLAPPEDWINDOW);
    SetWindowPos(window_l, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    if (Real())
    {
        EXPECT_EQ(SDL_GetWindowFlags(Native(window_l)) & borderless_c, 0u);
    }
    EXPECT_EQ(GetWindowLongA(nullptr, GWL_STYLE), 0);
}

TEST_P(WindowPlacementTest, AWindowsDisplayIsTheDesktopsPrimaryOne)
{
    HWND window_l = OpenShownWindow();
    HMONITOR monitor_l = MonitorFromWindow(window_l, MONITOR_DEFAULTTONULL);
    ASSERT_NE(monitor_l, nullptr);
    MONITORINFO info_l{};
    info_l.cbSize = sizeof info_l;
    ASSERT_TRUE(GetMonitorInfoA(monitor_l, &info_l));
    RECT expected_l{0, 0, 1920, 1080};
    if (Real())
    {
        SDL_Rect bounds_l{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds_l), 0);
        expected_l = RECT{bounds_l.x, bounds_l.y, bounds_l.x + bounds_l.w, bounds_l.y + bounds_l.h};
    }
    EXPECT_EQ(info_l.rcMonitor.left, expected_l.left);
    EXPECT_EQ(info_l.rcMonitor.top, expected_l.top);
    EXPECT_EQ(info_l.rcMonitor.right, expected_l.right);
    EXPECT_EQ(info_l.rcMonitor.bottom, expected_l.bottom);
    EXPECT_EQ(info_l.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    // A record too small is refused; a window that is not there has none, or the primary.
    info_l.cbSize = sizeof info_l - 1;
    EXPECT_FALSE(GetMonitorInfoA(monitor_l, &info_l));
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), monitor_l);
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowPlacementTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);
} // namespace
