// The seat a Wayland compositor offers, asked before SDL's wayland driver is started there:
// SDL 2.26 crashes in that driver's start on a compositor without one.
#include "WaylandSeat.h"
#include "RecordingWindow.h"
#include "TestCompositor.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace
{
struct SeatCase
{
    const char* name_m;
    bool serving_m;
    bool offersSeat_m;
    WaylandSeat expected_m;
};

void PrintTo(const SeatCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name_m;
}

class WaylandSeatTest : public ::testing::TestWithParam<SeatCase>
{
};

TEST_P(WaylandSeatTest, OneRoundTripTellsWhetherTheCompositorOffersASeat)
{
    TestCompositor compositor_l(GetParam().offersSeat_m);
    ASSERT_TRUE(compositor_l.Serving());
    if (!GetParam().serving_m)
    {
        setenv("WAYLAND_DISPLAY", "nobody-serves-this", 1);
    }
    EXPECT_EQ(FindWaylandSeat(), GetParam().expected_m);
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, WaylandSeatTest,
    ::testing::Values(SeatCase{"WithASeat", true, true, WaylandSeat::Offered},
                      SeatCase{"WithoutASeat", true, false, WaylandSeat::Missing},
                      SeatCase{"NoneAtTheSocket", false, true, WaylandSeat::Unknown}),
    [](const ::testing::TestParamInfo<SeatCase>& info_p) {
        return std::string(info_p.param.name_m);
    });

class SeatlessCompositorTest : public DesktopTest
{
};

// The wayland driver is the only one left with no X display: it is not started, so there is
// no window, no crash, and the reason on stderr.
TEST_F(SeatlessCompositorTest, NoWindowIsMadeAndTheProcessLives)
{
    TestCompositor compositor_l(false);
    ASSERT_TRUE(compositor_l.Serving());
    const char* display_l = std::getenv("DISPLAY");
    std::string oldDisplay_l = display_l != nullptr ? display_l : "";
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    HWND window_l = CreateRecordingWindow();
    std::string said_l = ::testing::internal::GetCapturedStderr();
    if (display_l != nullptr)
    {
        setenv("DISPLAY", oldDisplay_l.c_str(), 1);
    }
    EXPECT_EQ(window_l, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_NE(said_l.find("Orrivane: SDL: the wayland driver of SDL"), std::string::npos) << said_l;
    EXPECT_NE(said_l.find("no seat"), std::string::npos) << said_l;
}
} // namespace
