// The window-system services the framework is written against, in their Win32 names and
// types, provided on Linux by this folder. The framework includes this header and no other
// of the layer.
#ifndef ORRIVANE_WINDOWSYSTEM_H
#define ORRIVANE_WINDOWSYSTEM_H

#include <cstdint>
#include <ctime>

// Scalar types, with the widths the window system gives them on a 64-bit desktop.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef int INT;
typedef unsigned int UINT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;

#define TRUE 1
#define FALSE 0

// Handles are pointers to distinct incomplete types, so that one kind cannot be passed for
// another.
#define ORRIVANE_DECLARE_HANDLE(name)                                                              \
    struct name##__;                                                                               \
    typedef name##__* name
ORRIVANE_DECLARE_HANDLE(HWND);
ORRIVANE_DECLARE_HANDLE(HINSTANCE);
#undef ORRIVANE_DECLARE_HANDLE

// Show commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

// Results of ShellExecuteA: a value above 32 is success.
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31
#define ORRIVANE_SHELL_SUCCESS 33

// Milliseconds of a monotonic clock, as 32 unsigned bits that wrap after about 49.7 days.
DWORD GetTickCount();

// The C run-time's clock() as the framework's home platform gives it: milliseconds of real
// time since the program started (1000 per second), or -1 when no clock is available.
// Linux's clock() counts processor time instead, so the framework reads this one.
std::clock_t ProgramClock();

// Opens a file with the desktop's default application and returns at once. Only the "open"
// verb (or none) is known; parameters are ignored, as they are for documents.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                        LPCSTR lpDirectory, INT nShowCmd);

#endif
