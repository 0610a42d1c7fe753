// The clock a game receives in its hooks: whole seconds since the program started, and the
// system's millisecond tick count (which wraps, and reads negative after about 24.9 days).
#ifndef ORRIVANE_TIMEQRV_H
#define ORRIVANE_TIMEQRV_H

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

private:
    long elapsedProgramSeconds_m;
    long elapsedProgramMillSec_m;
};

#endif
