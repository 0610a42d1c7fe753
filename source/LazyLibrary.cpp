#include "LazyLibrary.h"

#include <dlfcn.h>

namespace
{
std::string hidden_s;
} // namespace

LazyLibrary::LazyLibrary(const char* fileName_p) : fileName_m(fileName_p), handle_m(nullptr) {}

bool LazyLibrary::Open(std::string& reason_p)
{
    // A hidden library is looked for where it cannot be, so that the reason is the loader's own.
    std::string file_l = hidden_s == fileName_m ? "/nonexistent/" + hidden_s : fileName_m;
    // Its own symbols stay its own: a game's library of the same names is not disturbed.
    handle_m = dlopen(file_l.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_m == nullptr)
    {
        const char* error_l = dlerror();
        reason_p = std::string("Orrivane: could not load ") + fileName_m + ": " +
                   (error_l != nullptr ? error_l : "the loader gave no reason");
        return false;
    }
    return true;
}

void* LazyLibrary::Address(const char* name_p)
{
    return dlsym(handle_m, name_p);
}

void LazyLibrary::HideForTesting(const char* fileName_p)
{
    hidden_s = fileName_p;
}
