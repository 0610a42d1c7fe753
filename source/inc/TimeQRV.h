// The clock a game receives in its hooks: whole seconds since the program started, and the
// system's millisecond tick count (which wraps, and reads negative after about 24.9 days).
// The seconds as numbers come from the tick count the loop reads, so a replayed run sees
// the recorded ones.
#ifndef ORRIVANE_TIMEQRV_H
#define ORRIVANE_TIMEQRV_H

#include <cstdint>

class TimeQRV
{
public:
    TimeQRV();
    ~TimeQRV();

    long TotalElapsedSeconds();
    long TotalElapsedMillSec();
    // The two readings taken when the clock was made.
    long ElapsedProgramSeconds();
    long ElapsedProgramMillSec();
    // The loop's fixed step, 0.033 s: what each Update stands for.
    static double TickSeconds();
    // How long the last frame took, from the start of the frame before this one to the start of
    // this one, as the loop measured it, to the millisecond; 0 in the first frame. What a game
    // adds up over its frames is the time that passed.
    double FrameSeconds();
    // Since the clock was made, at the program's start; a new reading at each call.
    double ElapsedSeconds();

private:
    friend class WindowManager;
    // The loop's reading at the start of a frame.
    void FrameStarted(std::uint32_t tickCount_p);

    std::uint32_t lastFrameTick_m = 0;
    bool framed_m = false;
    double frameSeconds_m = 0.0;
    long elapsedProgramSeconds_m;
    long elapsedProgramMillSec_m;
};

#endif
