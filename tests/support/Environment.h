// The test process's environment, set the platform's way: Environment.cpp on Linux (setenv),
// EnvironmentWin32.cpp on Windows (_putenv_s, which the libraries' getenv reads).
#ifndef ORRIVANE_TESTS_ENVIRONMENT_H
#define ORRIVANE_TESTS_ENVIRONMENT_H

#include <string>

class Environment
{
public:
    static void Set(const std::string& name_p, const std::string& value_p);
};

#endif
