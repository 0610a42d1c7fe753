// The registered window classes, by name.
#ifndef ORRIVANE_WINDOWCLASSREGISTRY_H
#define ORRIVANE_WINDOWCLASSREGISTRY_H

#include "WindowSystem.h"

#include <list>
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
    // 0 when the name is taken or the description unusable.
    ATOM Register(const WNDCLASSA& description_p);
    bool Unregister(const char* name_p);
    // Null when no class of that name is registered.
    const RegisteredClass* Find(const char* name_p) const;

private:
    // A list, so that a found class stays where it is while others come and go.
    std::list<RegisteredClass> classes_m;
    ATOM nextAtom_m = 0xC000;
};

#endif
