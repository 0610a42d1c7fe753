// The shooter played headless by the test kit: the ship follows the keys and turns toward the
// mouse, fires at random pitches, downs enemies for points among hundreds of them under a
// zoomed-out camera with its HUD fixed to the screen, and Escape ends the game as the close box
// does.
#include "Shooter.h"

#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{
using namespace KeysAndButtons;
using namespace OrrivaneTestKit;

// With the camera on the ship at zoom 1, the middle of the 800 × 600 window is the ship.
TEST(Shooter, ShipMovesWithTheKeysTurnsTowardTheMouseAndFiresAtRandomPitches)
{
    Script script_l;
    // Right of the ship, then straight below it; given every frame, so that no move of the
    // system's own pointer stands for long.
    for (int frame_l = 0; frame_l < 90; ++frame_l)
    {
        script_l.MouseMove(frame_l, frame_l < 12 ? 700 : 400, frame_l < 12 ? 300 : 500);
    }
    script_l.HoldKey(1, 10, D_KEYBOARD);
    script_l.At(12, [] {
        ShooterState state_l = shooter_s;
        EXPECT_EQ(state_l.ship.xCor_m, arenaWidth_c / 2 + 50);
        EXPECT_EQ(state_l.ship.yCor_m, arenaHeight_c / 2);
        EXPECT_NEAR(state_l.shipAngle, 0, 0.01);
        EXPECT_EQ(state_l.shotsFired, 0);
    });
    // Fire for 30 ticks with Space and 30 with the button.
    script_l.HoldKey(15, 30, SPACE_KEYBOARD);
    script_l.ButtonDown(50, LEFTBUTTON_MOUSE, 400, 500).ButtonUp(80, LEFTBUTTON_MOUSE, 400, 500);
    std::set<float> pitches_l;
    for (int frame_l = 15; frame_l < 82; ++frame_l)
    {
        script_l.At(frame_l, [&] { pitches_l.insert(shooter_s.lastPitch); });
    }
    script_l.At(46, [] { EXPECT_EQ(shooter_s.shotsFired, 30 / ticksPerShot_c); });
    RunOptions options_l;
    options_l.frames = 90;
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_EQ(result_l.error, "");
    ShooterState state_l = shooter_s;
    EXPECT_NEAR(state_l.shipAngle, 90, 0.01);
    EXPECT_EQ(state_l.shotsFired, 60 / ticksPerShot_c);
    EXPECT_GE(pitches_l.size(), 10u);
    EXPECT_GE(*pitches_l.begin(), 0.8f);
    EXPECT_LT(*pitches_l.rbegin(), 1.2f);
}

// The mouse circles the ship with the fire held: its shots sweep all round, and the enemies
// that come in from every side meet them. The wheel zooms out to show the whole arena.
TEST(Shooter, ShotsDownEnemiesForPointsAmongHundredsOfObjectsWithTheHudFixedToTheScreen)
{
    const int frames_l = 60;
    Script script_l;
    script_l.TurnWheel(0, -4, 400, 300);
    script_l.HoldKey(1, frames_l, SPACE_KEYBOARD);
    int mostObjects_l = 0;
    for (int frame_l = 1; frame_l < frames_l; ++frame_l)
    {
        float angle_l = frame_l * 0.7f;
        script_l.MouseMove(frame_l, 400 + int(100 * std::cos(angle_l)),
                           300 + int(100 * std::sin(angle_l)));
        script_l.At(frame_l, [&] { mostObjects_l = std::max(mostObjects_l, shooter_s.enemies); });
    }
    RunOptions options_l;
    options_l.frames = frames_l;
    options_l.ticksPerFrame = 5;
    options_l.capture = {-1};
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_EQ(result_l.error, "");
    ShooterState state_l = shooter_s;
    EXPECT_EQ(state_l.zoom, 0.5f);
    EXPECT_GE(mostObjects_l, 300);
    EXPECT_GE(state_l.score, 10 * pointsPerKill_c);
    EXPECT_GT(state_l.health, 0);
    EXPECT_LT(state_l.health, startHealth_c) << "no enemy reached the ship";

    ASSERT_TRUE(result_l.drawn) << "no OpenGL could be had";
    const Frame& frame_l = result_l.Last();
    // The HUD's text, the health bar and the crosshair's ring where the screen has them,
    // whatever the zoom.
    EXPECT_GT(frame_l.Count(Colour::Of(0xffffff), 16, 8, 300, 36), 50);
    EXPECT_EQ(frame_l.ColourAt(20, 46), Colour::Of(0x33cc66));
    float angle_l = (frames_l - 1) * 0.7f;
    int mouseX_l = 400 + int(100 * std::cos(angle_l));
    int mouseY_l = 300 + int(100 * std::sin(angle_l));
    EXPECT_EQ(frame_l.ColourAt(mouseX_l + 9, mouseY_l), Colour::Of(0xff3333));
    EXPECT_NE(frame_l.ColourAt(mouseX_l, mouseY_l), Colour::Of(0xff3333)) << "the ring is hollow";
    int enemyPixels_l = 0;
    for (int y_l = 60; y_l < frame_l.Height(); ++y_l)
    {
        for (int x_l = 0; x_l < frame_l.Width(); ++x_l)
        {
            Colour colour_l = frame_l.ColourAt(x_l, y_l);
            enemyPixels_l += colour_l.red > 200 && colour_l.green > 90 && colour_l.green < 130;
        }
    }
    EXPECT_GT(enemyPixels_l, 10000) << "the enemies are not drawn";
}

std::string Read(const std::filesystem::path& file_p)
{
    std::ifstream in_l(file_p);
    std::stringstream text_l;
    text_l << in_l.rdbuf();
    return text_l.str();
}

// The loop ends after the frame Escape reached, and every manager's report is finished (the
// game's own has no footer), none with an error in it: the game's files were found beside the
// program.
TEST(Shooter, EscapeEndsTheGameAsTheCloseBoxDoesWithEveryReportFinished)
{
    Script script_l;
    script_l.HoldKey(5, 1, ESCAPE_KEYBOARD);
    RunOptions options_l;
    options_l.frames = 100;
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_EQ(result_l.error, "");
    EXPECT_EQ(result_l.framesRun, 6);
    int reports_l = 0;
    for (const auto& entry_l : std::filesystem::directory_iterator(result_l.reportFolder))
    {
        std::string report_l = Read(entry_l.path());
        ++reports_l;
        if (entry_l.path().filename() != "QRV-ErrorReport.html")
        {
            EXPECT_NE(report_l.find("</html>"), std::string::npos) << entry_l.path();
        }
        EXPECT_EQ(report_l.find("class=\"error\""), std::string::npos) << report_l;
    }
    EXPECT_GT(reports_l, 0);
}
} // namespace
