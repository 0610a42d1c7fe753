#include "Environment.h"

#include <cstdlib>

void Environment::Set(const std::string& name_p, const std::string& value_p)
{
    _putenv_s(name_p.c_str(), value_p.c_str());
}
