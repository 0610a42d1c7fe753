// The runs of the recording and replay tests (RunReadingsTest.cpp). Each run is googletest's
// death-test child, forked on Linux and started anew on Windows, as a player's run and a
// developer's replay are processes of their own; it leaves what it saw in files named after it
// in the test's folder.
#ifndef ORRIVANE_TESTS_RUNREADINGSRUNS_H
#define ORRIVANE_TESTS_RUNREADINGSRUNS_H

#include "DeviceInput.h"
#include "Environment.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "LoopInput.h"
#include "MathQRV.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestClock.h"
#include "TimeQRV.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace RunReadingsRuns
{
const char* const recording_c = "run.orv";

// What a child run does besides playing: which keys the live input presses, and where the
// game itself does something its recorded run did not.
struct Play
{
    int frames = 90;
    // Pressed live every few frames: a replay is given another key, which must not count.
    unsigned int liveKey = KeysAndButtons::A_KEYBOARD;
    // Typed live with it: beyond the 16-bit plane, so two messages.
    char32_t liveCharacter = U'\U0001F600';
    // Called at the end of every frame's IndepedentUpdate with the frame's number.
    void (*atFrame)(int frame_p) = nullptr;
    // The game reads the tick count once more in this frame.
    int extraReadAt = -1;
    // The game moves its sprite in this frame.
    int moveAt = -1;
    // Called in Initialize, with what QRV::RecordTo returned.
    const char* recordIn = nullptr;
    int recordInFrame = -1;
    // Clock readings Initialize takes before it records.
    int readsInInitialize = 0;
    // The game ends itself by QRV::Quit in its last frame, rather than by the test's quit.
    bool quitsItself = false;
};

using Variables = std::vector<std::pair<const char*, const char*>>;

// What a run left: a line for each frame, its stderr, what QRV::RecordTo said and the caption
// at frame 80.
struct Outcome
{
    bool exitedAsExpected = false;
    std::vector<std::string> lines;
    std::string errors;
    std::string recordTo;
    std::string caption;
};

inline std::string Read(const std::string& file_p)
{
    std::ifstream in_l(file_p, std::ios_base::binary);
    std::stringstream text_l;
    text_l << in_l.rdbuf();
    return text_l.str();
}

inline void Frame(const Play& play_p, int frame_p, int ticks_p, TimeQRV* time_p,
                  InputEngine* input_p, std::FILE* out_p, const std::string& name_p)
{
    if (frame_p % 5 == 1)
    {
        LoopInput::KeyDown(static_cast<int>(play_p.liveKey));
        LoopInput::Type(play_p.liveCharacter);
    }
    else if (frame_p % 5 == 3)
    {
        LoopInput::KeyUp(static_cast<int>(play_p.liveKey));
    }
    TestClock::Set(static_cast<DWORD>(5000 + 13 * frame_p + frame_p % 4),
                   static_cast<std::clock_t>(900 * frame_p));
    // The typed text's bytes in hex; on Windows the keys' own characters come too, made by
    // TranslateMessage as Win32 makes them.
    std::string typed_l;
    for (unsigned char byte_l : input_p->TypedText())
    {
        const char digits_l[] = "0123456789abcdef";
        typed_l += digits_l[byte_l >> 4];
        typed_l += digits_l[byte_l & 15];
    }
    std::fprintf(out_p, "frame %d ticks %d ms %ld s %ld a %d b %d typed %s. drawn %d\n", frame_p,
                 ticks_p, time_p->TotalElapsedMillSec(),
                 static_cast<long>(time_p->TotalElapsedSeconds()),
                 input_p->IsKeyOrButtonPressed(KeysAndButtons::A_KEYBOARD) ? 1 : 0,
                 input_p->IsKeyOrButtonPressed(KeysAndButtons::B_KEYBOARD) ? 1 : 0, typed_l.c_str(),
                 MathQRV::RandomInt(0, 999));
    std::fflush(out_p);
    if (frame_p == 80)
    {
        char caption_l[64] = {};
        GetWindowTextA(LoopInput::GameWindow(), caption_l, sizeof caption_l);
        std::FILE* file_l = std::fopen((name_p + ".caption").c_str(), "wb");
        std::fputs(caption_l, file_l);
        std::fclose(file_l);
    }
}

[[noreturn]] inline void Child(const Play& play_p, const std::string& name_p)
{
    std::freopen((name_p + ".errors").c_str(), "wb", stderr);
    std::FILE* out_l = std::fopen((name_p + ".lines").c_str(), "wb");
    std::FILE* recordTo_l = std::fopen((name_p + ".recordto").c_str(), "wb");
    LoopInput::UseTestWindow();
    TestClock::Set(5000, 0);
    static Sprite sprite_l(7);
    int frame_l = 0, ticks_l = 0;
    auto recordTo_f = [&] {
        std::string reason_l;
        bool recorded_l = QRV::qrv_i()->RecordTo(play_p.recordIn, &reason_l);
        std::fprintf(recordTo_l, "%d %s\n", recorded_l ? 1 : 0, reason_l.c_str());
    };
    GameHooks hooks_l;
    hooks_l.initialize = [&] {
        sprite_l.SetSpriteRectangle(RectangleQRV{{10, 10, 0}, {20, 20, 0}});
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_l);
        TimeQRV clock_l;
        for (int read_l = 0; read_l < play_p.readsInInitialize; ++read_l)
        {
            clock_l.TotalElapsedMillSec();
        }
        if (play_p.recordIn != nullptr && play_p.recordInFrame < 0)
        {
            recordTo_f();
        }
    };
    hooks_l.update = [&](TimeQRV*, InputEngine*) { ++ticks_l; };
    hooks_l.indepedentUpdate = [&](TimeQRV* time_p, InputEngine* input_p) {
        if (frame_l == play_p.recordInFrame)
        {
            recordTo_f();
        }
        Frame(play_p, frame_l, ticks_l, time_p, input_p, out_l, name_p);
        if (frame_l == play_p.extraReadAt)
        {
            time_p->TotalElapsedMillSec();
        }
        if (frame_l == play_p.moveAt)
        {
            sprite_l.SetSpriteRectangle(RectangleQRV{{11, 10, 0}, {21, 20, 0}});
        }
        if (play_p.atFrame != nullptr)
        {
            play_p.atFrame(frame_l);
        }
        if (++frame_l == play_p.frames)
        {
            play_p.quitsItself ? QRV::Quit() : QuitGame();
        }
    };
    RunGame(hooks_l);
    // A reading after the run leaves its recording as the run ended it.
    TimeQRV after_l;
    after_l.TotalElapsedMillSec();
    std::fclose(out_l);
    std::fclose(recordTo_l);
    std::_Exit(0);
}

// Runs the game in a child named name_p with the environment's variables set, which must end
// as exit_p says.
inline Outcome RunChild(const std::string& name_p, const Play& play_p, const Variables& env_p,
                        const std::function<bool(int)>& exit_p = testing::ExitedWithCode(0))
{
    bool failedBefore_l = ::testing::Test::HasFailure();
    EXPECT_EXIT(
        {
            for (const auto& variable_l : env_p)
            {
                Environment::Set(variable_l.first, variable_l.second);
            }
            Child(play_p, name_p);
        },
        exit_p, "")
        << name_p << "'s stderr:\n"
        << Read(name_p + ".errors");
    Outcome outcome_l;
    outcome_l.exitedAsExpected = failedBefore_l || !::testing::Test::HasFailure();
    std::istringstream lines_l(Read(name_p + ".lines"));
    for (std::string line_l; std::getline(lines_l, line_l);)
    {
        outcome_l.lines.push_back(line_l);
    }
    outcome_l.errors = Read(name_p + ".errors");
    outcome_l.recordTo = Read(name_p + ".recordto");
    outcome_l.caption = Read(name_p + ".caption");
    return outcome_l;
}

inline Outcome Record(const std::string& name_p, const Play& play_p = Play())
{
    return RunChild(name_p, play_p, {{"ORRIVANE_RECORD", recording_c}});
}

inline Outcome Replay(const std::string& name_p, Play play_p = Play(),
                      const std::function<bool(int)>& exit_p = testing::ExitedWithCode(0))
{
    play_p.liveKey = KeysAndButtons::B_KEYBOARD;
    play_p.liveCharacter = U'x';
    return RunChild(name_p, play_p,
                    {{"ORRIVANE_REPLAY", recording_c}, {"ORRIVANE_REPLAY_END", "close"}}, exit_p);
}
} // namespace RunReadingsRuns

#endif
