#include "LazyLibrary.h"

#include "NativeName.h"

#include <windows.h>

namespace
{
std::string hidden_s;
} // namespace

LazyLibrary::LazyLibrary(const char* fileName_p) : fileName_m(fileName_p), handle_m(nullptr) {}

bool LazyLibrary::Open(std::string& reason_p)
{
    // A hidden library is looked for where it cannot be, so that the reason is the loader's own.
    // A bare name is looked for beside the executable first, where the DLLs are shipped.
    std::string file_l = hidden_s == fileName_m ? "Z:\\nonexistent\\" + hidden_s : fileName_m;
    HMODULE module_l = LoadLibraryW(NativeName::Wide(file_l).c_str());
    if (module_l == nullptr)
    {
        reason_p =
            std::string("Orrivane: could not load ") + fileName_m + ": " + NativeName::LastError();
        return false;
    }
    handle_m = module_l;
    return true;
}

void* LazyLibrary::Address(const char* name_p)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_m), name_p));
}

void LazyLibrary::HideForTesting(const char* fileName_p)
{
    hidden_s = fileName_p;
}
