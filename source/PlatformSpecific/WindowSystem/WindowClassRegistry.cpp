/*
 * Holds the window classes of one session, with the list and the atom counter as members, so a
 * fresh registry starts empty and counts from 0xC000 again. The Win32 calls at the end reach it
 * through CurrentSession and keep a class registered while that session has a window of it.
 */
#include "WindowClassRegistry.h"

#include "LayerState.h"

ATOM WindowClassRegistry::Register(const WNDCLASSA& description_p)
{
    if (description_p.lpszClassName == nullptr || description_p.lpszClassName[0] == '\0' ||
        description_p.lpfnWndProc == nullptr || Find(description_p.lpszClassName) != nullptr)
    {
        return 0;
    }
    // The atom is drawn only after the checks, so a refused description uses up no number.
    RegisteredClass class_l{description_p.lpszClassName, description_p, nextAtom_m++};
    // The stored description must not point into the caller's text.
    classes_m.push_back(class_l);
    // Set on the stored element because class_l and its string end with this call.
    classes_m.back().description_m.lpszClassName = classes_m.back().name_m.c_str();
    classes_m.back().description_m.lpszMenuName = nullptr;
    return classes_m.back().atom_m;
}

bool WindowClassRegistry::Unregister(const char* name_p)
{
    for (auto class_l = classes_m.begin(); class_l != classes_m.end(); ++class_l)
    {
        if (name_p != nullptr && class_l->name_m == name_p)
        {
            classes_m.erase(class_l);
            return true;
        }
    }
    return false;
}

const RegisteredClass* WindowClassRegistry::Find(const char* name_p) const
{
    if (name_p == nullptr)
    {
        return nullptr;
    }
    for (const RegisteredClass& class_l : classes_m)
    {
        if (class_l.name_m == name_p)
        {
            return &class_l;
        }
    }
    return nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass)
{
    return lpWndClass != nullptr ? CurrentSession().classes_m.Register(*lpWndClass) : 0;
}

// A class stays while a window of it lives.
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE)
{
    // Taken once, so the windows checked and the classes changed belong to the same session.
    LayerSession& session_l = CurrentSession();
    if (lpClassName == nullptr || session_l.windows_m.AnyOfClass(lpClassName))
    {
        return FALSE;
    }
    return session_l.classes_m.Unregister(lpClassName) ? TRUE : FALSE;
}
