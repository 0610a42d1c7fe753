// Replays a recorded session of the example game headless: the end state goes to the
// output and the last frame to a PNG, for runs to be compared.
// Usage: orrivane_example_replay [--restart-tick-schedule] SESSION LAST_FRAME_PNG
#include "ExampleGame.h"
#include "OrrivaneTestKit.h"

#include <cstdio>
#include <string>

int main(int argc_p, char** argv_p)
{
    int first_l = 1;
    if (argc_p > 1 && std::string(argv_p[1]) == "--restart-tick-schedule")
    {
        SetExampleRestartsTickSchedule(true);
        ++first_l;
    }
    if (argc_p - first_l != 2)
    {
        std::fprintf(stderr, "usage: %s [--restart-tick-schedule] SESSION LAST_FRAME_PNG\n",
                     argv_p[0]);
        return 2;
    }
    OrrivaneTestKit::Session session_l;
    std::string error_l;
    if (!session_l.Load(argv_p[first_l], error_l))
    {
        std::fprintf(stderr, "refused: %s\n", error_l.c_str());
        return 1;
    }
    OrrivaneTestKit::RunOptions options_l;
    options_l.capture = {-1};
    OrrivaneTestKit::RunResult result_l = OrrivaneTestKit::Replay(session_l, options_l);
    if (!result_l.error.empty())
    {
        std::fprintf(stderr, "refused: %s\n", result_l.error.c_str());
        return 1;
    }
    if (!result_l.drawn || result_l.Last().Empty() ||
        !result_l.Last().SavePng(argv_p[first_l + 1], error_l))
    {
        std::fprintf(stderr, "no frame was drawn: %s\n", error_l.c_str());
        return 1;
    }
    std::printf("replayed %d frames\n", result_l.framesRun);
    return 0;
}
