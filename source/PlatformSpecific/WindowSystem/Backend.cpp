/*
 * Chooses the backend in use: the replacement if one is set, otherwise an SdlBackend built at
 * first need.
 */
#include "Backend.h"

#include "SdlBackend.h"

namespace
{
Backend* replacement_s = nullptr;
} // namespace

Backend& CurrentBackend()
{
    if (replacement_s != nullptr)
    {
        return *replacement_s;
    }
    static SdlBackend real_l;
    return real_l;
}

void ReplaceBackend(Backend* backend_p)
{
    // Null brings the real backend back. The replacement is not owned and must outlive its use.
    replacement_s = backend_p;
}
