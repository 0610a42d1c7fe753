// The loop's cases Linux has alone, on the layer's null backend: the desktop's opener, which
// the game's unfinished report never starts, and the termination request of a signal, which
// closes the game as its close box does (Windows's counterpart, Ctrl+C in the program's
// console, has no console in the tests' Wine processes).
#include "ErrorReport.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "QRV.h"
#include "RecordingOpener.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

namespace
{
class ApplicationLoopLinuxTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        WindowSystemTesting::UseNullBackend();
    }
};

TEST_F(ApplicationLoopLinuxTest, QuitFromInitializeNeverShowsTheGamesUnfinishedReport)
{
    RecordingOpener opener_l;
    bool destroyed_l = false;
    GameHooks game_l;
    game_l.initialize = [] {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError("the game's own error");
        QuitGame();
    };
    game_l.destroy = [&] { destroyed_l = true; };
    RunGame(game_l);
    EXPECT_TRUE(destroyed_l);
    EXPECT_NE(ReadFile("QRV-ErrorReport.html").find("the game's own error"), std::string::npos);
    EXPECT_TRUE(opener_l.CallsAfterSettling().empty());
}

TEST_F(ApplicationLoopLinuxTest, TerminationRequestEndsTheLoopAfterRecordingTheKey)
{
    InputEngine* input_l = nullptr;
    bool destroyed_l = false;
    bool f4Held_l = true;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        if (input_l == nullptr)
        {
            WindowSystemTesting::ScriptEvent(FindWindowA("Orrivane", nullptr),
                                             NativeEvent{NativeEventKind::TerminationRequested});
        }
        input_l = input_p;
    };
    game_l.destroy = [&] {
        destroyed_l = true;
        f4Held_l = input_l->IsKeyOrButtonPressed(115);
    };
    RunGame(game_l);
    EXPECT_TRUE(destroyed_l);
    EXPECT_FALSE(f4Held_l);
}
} // namespace
