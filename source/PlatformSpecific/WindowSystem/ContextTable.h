// The OpenGL rendering contexts the layer has handed out. They are numbered and never
// reused, so a second delete finds nothing.
#ifndef ORRIVANE_CONTEXTTABLE_H
#define ORRIVANE_CONTEXTTABLE_H

#include "Backend.h"
#include "WindowSystem.h"

#include <map>

struct ContextRecord
{
    NativeContextId native_m;
    // The window the context was last made current with.
    NativeWindowId window_m;
};

class ContextTable
{
public:
    HGLRC Add(const ContextRecord& record_p);
    // Null for a context that was never made or is deleted.
    ContextRecord* Find(HGLRC context_p);
    void Remove(HGLRC context_p);
    HGLRC Current() const { return current_m; }
    void SetCurrent(HGLRC context_p) { current_m = context_p; }
    // Leaves no context current and deletes every native one, as a fresh start does.
    void DeleteNativeContexts(Backend& backend_p);

private:
    std::map<std::uintptr_t, ContextRecord> contexts_m;
    std::uintptr_t nextContext_m = 0x1000;
    HGLRC current_m = nullptr;
};

#endif
