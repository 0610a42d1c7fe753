// The most heap one load holds above what the process held before it, from the sanitizer's
// allocation hooks: every allocation of every thread while a load runs, the libraries' own
// and OpenGL's among them.
#ifndef ORRIVANE_FUZZ_LOADMETER_H
#define ORRIVANE_FUZZ_LOADMETER_H

#include <cstdint>

class LoadMeter
{
public:
    static void Install();
    static void Begin();
    // The peak since Begin, less what was held at Begin.
    static std::uint64_t End();
};

#endif
