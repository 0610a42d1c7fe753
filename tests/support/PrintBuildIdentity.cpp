// Prints the build identity of this program: a helper the build-identity tests run.
#include "BuildIdentity.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", BuildIdentity::OfThisProgram().c_str());
    return BuildIdentity::OfThisProgram().empty() ? 1 : 0;
}
