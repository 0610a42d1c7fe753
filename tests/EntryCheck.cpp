// A program made of the layer's entry and this WinMain, which exits with 0 only when it was
// called as the window system calls a program's entry.
#include "WindowSystem.h"

#include <cstring>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd)
{
    bool called_l = hInstance != nullptr && hPrevInstance == nullptr &&
                    std::strcmp(lpCmdLine, "first second") == 0 && nShowCmd == SW_SHOWDEFAULT;
    return called_l ? 0 : 3;
}
