// The program's entry: the layer's main hands over to the game's WinMain, as the window
// system's start-up code does.
#include "TerminationSignals.h"
#include "WindowSystem.h"

#include <string>

namespace
{
// The command line as the window system gives it: the arguments after the program's name,
// separated by spaces.
std::string CommandLine(int count_p, char** arguments_p)
{
    std::string line_l;
    for (int index_l = 1; index_l < count_p; ++index_l)
    {
        line_l += (index_l > 1 ? " " : "");
        line_l += arguments_p[index_l];
    }
    return line_l;
}

// Any non-null value: the program has one module and never looks inside it.
int module_s = 0;

// The first of the program's own code to run, before the libraries' initialisers and every
// static object: from here on a termination request ends the run the normal way.
void HandleTerminationFromTheStart()
{
    TerminationSignals::Install();
}
__attribute__((section(".preinit_array"),
               used)) void (*const handleTermination_s)() = HandleTerminationFromTheStart;
} // namespace

int main(int argc, char** argv)
{
    std::string commandLine_l = CommandLine(argc, argv);
    HINSTANCE instance_l = reinterpret_cast<HINSTANCE>(&module_s);
    return WinMain(instance_l, nullptr, commandLine_l.data(), SW_SHOWDEFAULT);
}
