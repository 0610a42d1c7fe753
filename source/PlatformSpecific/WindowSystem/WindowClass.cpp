/*
 * Holds the registered window classes in one list for the whole process and finds them by exact
 * name. Register checks and copies a description, CreateWindowExA takes the window procedure from
 * the copy, and UnregisterClassA asks WindowTable first whether a window still uses the class.
 */
#include "WindowClass.h"

#include "Backend.h"
#include "Window.h"

#include <list>

namespace
{
// A list, so that a found class stays where it is while others come and go.
std::list<RegisteredClass>& Classes()
{
    static std::list<RegisteredClass> classes_l;
    return classes_l;
}

ATOM nextAtom_s = 0xC000;
} // namespace

ATOM WindowClassRegistry::Register(const WNDCLASSA& description_p)
{
    // The order matters: null is ruled out before the first character is read and before Find, and
    // the backend is asked only about a name that is otherwise usable.
    if (description_p.lpszClassName == nullptr || description_p.lpszClassName[0] == '\0' ||
        description_p.lpfnWndProc == nullptr || Find(description_p.lpszClassName) != nullptr ||
        !CurrentBackend().AcceptsWindowClass(description_p.lpszClassName))
    {
        return 0;
    }
    RegisteredClass class_l{description_p.lpszClassName, description_p, nextAtom_s++};
    // The stored description must not point into the caller's text.
    Classes().push_back(class_l);
    // Points at the text in the list's own element, not in class_l, which ends with this call.
    // List elements do not move, so the pointer holds until the class is erased.
    Classes().back().description_m.lpszClassName = Classes().back().name_m.c_str();
    Classes().back().description_m.lpszMenuName = nullptr;
    return Classes().back().atom_m;
}

bool WindowClassRegistry::Unregister(const char* name_p)
{
    for (auto class_l = Classes().begin(); class_l != Classes().end(); ++class_l)
    {
        if (name_p != nullptr && class_l->name_m == name_p)
        {
            // The iterator is dead after this, so the loop must not go on.
            Classes().erase(class_l);
            return true;
        }
    }
    return false;
}

const RegisteredClass* WindowClassRegistry::Find(const char* name_p)
{
    if (name_p == nullptr)
    {
        return nullptr;
    }
    for (const RegisteredClass& class_l : Classes())
    {
        if (class_l.name_m == name_p)
        {
            return &class_l;
        }
    }
    return nullptr;
}

void WindowClassRegistry::Reset()
{
    // Live windows are not checked here, unlike in UnregisterClassA.
    Classes().clear();
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass)
{
    return lpWndClass != nullptr ? WindowClassRegistry::Register(*lpWndClass) : 0;
}

// A class stays while a window of it lives.
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE)
{
    if (lpClassName == nullptr || WindowTable::AnyOfClass(lpClassName))
    {
        return FALSE;
    }
    return WindowClassRegistry::Unregister(lpClassName) ? TRUE : FALSE;
}
