// The swap-interval extension of the current rendering context, found by name as drivers give
// their extensions.
#include "LayerState.h"

#include <cstring>

namespace
{
BOOL WINAPI SwapIntervalExt(int interval_p)
{
    if (interval_p < 0 || CurrentSession().contexts_m.Current() == nullptr)
    {
        return FALSE;
    }
    return CurrentBackend().SetNativeSwapInterval(interval_p) ? TRUE : FALSE;
}

int WINAPI GetSwapIntervalExt()
{
    return CurrentSession().contexts_m.Current() != nullptr
               ? CurrentBackend().GetNativeSwapInterval()
               : 0;
}

// Passes through the generic function type, as the system's own table does.
template <typename Function_t> PROC AsProc(Function_t function_p)
{
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function_p));
}
} // namespace

PROC wglGetProcAddress(LPCSTR lpszProc)
{
    if (lpszProc == nullptr || CurrentSession().contexts_m.Current() == nullptr)
    {
        return nullptr;
    }
    if (std::strcmp(lpszProc, "wglSwapIntervalEXT") == 0)
    {
        return AsProc(&SwapIntervalExt);
    }
    if (std::strcmp(lpszProc, "wglGetSwapIntervalEXT") == 0)
    {
        return AsProc(&GetSwapIntervalExt);
    }
    return nullptr;
}
