/*
 * Keeps the link between the context handles given to callers and the backend's native contexts.
 * Add issues a handle, and Find and Remove look it up.
 */
#include "ContextTable.h"

HGLRC ContextTable::Add(const ContextRecord& record_p)
{
    // The counter also survives DeleteNativeContexts, so an old handle cannot match a later
    // context.
    std::uintptr_t handle_l = nextContext_m++;
    contexts_m[handle_l] = record_p;
    return reinterpret_cast<HGLRC>(handle_l);
}

ContextRecord* ContextTable::Find(HGLRC context_p)
{
    auto found_l = contexts_m.find(reinterpret_cast<std::uintptr_t>(context_p));
    return found_l != contexts_m.end() ? &found_l->second : nullptr;
}

void ContextTable::Remove(HGLRC context_p)
{
    contexts_m.erase(reinterpret_cast<std::uintptr_t>(context_p));
}

void ContextTable::DeleteNativeContexts(Backend& backend_p)
{
    ContextRecord* current_l = Find(current_m);
    // The current context is released before the native ones are deleted. Nothing is released if
    // its record has already been removed.
    if (current_l != nullptr)
    {
        backend_p.MakeNativeContextCurrent(current_l->window_m, 0);
    }
    current_m = nullptr;
    for (const auto& context_l : contexts_m)
    {
        backend_p.DeleteNativeContext(context_l.second.native_m);
    }
    contexts_m.clear();
}
