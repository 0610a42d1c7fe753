#include "Environment.h"

#include <cstdlib>

void Environment::Set(const std::string& name_p, const std::string& value_p)
{
    setenv(name_p.c_str(), value_p.c_str(), 1);
}
