// Prints the outer and client sizes, as Win32 reports them (GetWindowRect, GetClientRect), of
// the top-level window of a class, "Orrivane" by default: "outer 800x600 client 792x573".
// Exits 1 when there is no such window.
#include <windows.h>

#include <cstdio>

int main(int argc_p, char** argv_p)
{
    const char* className_l = argc_p > 1 ? argv_p[1] : "Orrivane";
    HWND window_l = FindWindowA(className_l, nullptr);
    RECT outer_l{};
    RECT client_l{};
    if (window_l == nullptr || !GetWindowRect(window_l, &outer_l) ||
        !GetClientRect(window_l, &client_l))
    {
        std::fprintf(stderr, "no window of the class %s\n", className_l);
        return 1;
    }
    std::printf("outer %ldx%ld client %ldx%ld\n", outer_l.right - outer_l.left,
                outer_l.bottom - outer_l.top, client_l.right - client_l.left,
                client_l.bottom - client_l.top);
    return 0;
}
