#include "HostProgram.h"

#include <cstdio>
#include <sys/wait.h>

namespace
{
std::string Quoted(const std::string& argument_p)
{
    std::string quoted_l = "'";
    for (char c_l : argument_p)
    {
        quoted_l += c_l == '\'' ? std::string("'\\''") : std::string(1, c_l);
    }
    return quoted_l + "'";
}
} // namespace

bool HostProgram::Run(const std::string& program_p, const std::vector<std::string>& arguments_p,
                      std::string& output_p)
{
    std::string line_l = Quoted(program_p);
    for (const std::string& argument_l : arguments_p)
    {
        line_l += " " + Quoted(argument_l);
    }
    std::FILE* pipe_l = popen((line_l + " </dev/null").c_str(), "r");
    if (pipe_l == nullptr)
    {
        return false;
    }
    output_p.clear();
    char buffer_l[65536];
    std::size_t read_l = 0;
    while ((read_l = std::fread(buffer_l, 1, sizeof(buffer_l), pipe_l)) > 0)
    {
        output_p.append(buffer_l, read_l);
    }
    int status_l = pclose(pipe_l);
    return WIFEXITED(status_l) && WEXITSTATUS(status_l) == 0;
}
