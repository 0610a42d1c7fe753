// Plays the Breakout's scripted play headless and writes its last frame, the reference its
// test compares with. Run by make-reference only. Usage: breakout-reference PNG
#include "BreakoutPlay.h"

#include <cstdio>
#include <string>

int main(int argc_p, char** argv_p)
{
    if (argc_p != 2)
    {
        std::fprintf(stderr, "usage: %s PNG\n", argv_p[0]);
        return 2;
    }
    OrrivaneTestKit::RunResult result_l =
        OrrivaneTestKit::RunScripted(BreakoutPlay::Script(), BreakoutPlay::Options());
    std::string error_l = result_l.error;
    if (error_l.empty() && (!result_l.drawn || result_l.Last().Empty()))
    {
        error_l = "no frame was drawn";
    }
    if (error_l.empty() && !result_l.Last().SavePng(argv_p[1], error_l))
    {
        error_l = "cannot write '" + std::string(argv_p[1]) + "': " + error_l;
    }
    if (!error_l.empty())
    {
        std::fprintf(stderr, "breakout-reference: %s\n", error_l.c_str());
        return 1;
    }
    std::printf("wrote the last of %d frames to %s\n", result_l.framesRun, argv_p[1]);
    return 0;
}
