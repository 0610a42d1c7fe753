// A program of the machine the tests are built on (ImageMagick, cwebp), run the platform's way:
// HostProgram.cpp on Linux (popen), HostProgramWin32.cpp on Windows, where the tests run under
// Wine on that same machine.
#ifndef ORRIVANE_TESTS_HOSTPROGRAM_H
#define ORRIVANE_TESTS_HOSTPROGRAM_H

#include <string>
#include <vector>

class HostProgram
{
public:
    // Runs the program (its absolute path on the build machine) with these arguments in the
    // current folder, its input empty and its errors on the test's own; output_p gets what it
    // wrote. False if it could not be run or did not end with status 0.
    static bool Run(const std::string& program_p, const std::vector<std::string>& arguments_p,
                    std::string& output_p);
};

#endif
