// The registered window classes, by name.
#ifndef ORRIVANE_WINDOWCLASS_H
#define ORRIVANE_WINDOWCLASS_H

#include "WindowSystem.h"

#include <string>

struct RegisteredClass
{
    std::string name_m;
    WNDCLASSA description_m;
    ATOM atom_m;
};

class WindowClassRegistry
{
public:
    static ATOM Register(const WNDCLASSA& description_p);
    static bool Unregister(const char* name_p);
    // Null when no class of that name is registered.
    static const RegisteredClass* Find(const char* name_p);
    static void Reset();
};

#endif
