#include "LazyLibrary.h"

#include <windows.h>

namespace
{
std::string hidden_s;
} // namespace

LazyLibrary::LazyLibrary(const char* fileName_p) : fileName_m(fileName_p), handle_m(nullptr) {}

bool LazyLibrary::Open(std::string& reason_p)
{
    // A hidden library is looked for where it cannot be, so that the reason is the loader's own.
    std::string file_l = hidden_s == fileName_m ? "Z:\\nonexistent\\" + hidden_s : fileName_m;
    HMODULE module_l = LoadLibraryA(file_l.c_str());
    if (module_l == nullptr)
    {
        DWORD error_l = GetLastError();
        char text_l[256] = {};
        DWORD length_l = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error_l, 0, text_l, sizeof text_l, nullptr);
        while (length_l > 0 && (text_l[length_l - 1] == '\n' || text_l[length_l - 1] == '\r' ||
                                text_l[length_l - 1] == '.'))
        {
            text_l[--length_l] = '\0';
        }
        reason_p = std::string("Orrivane: could not load ") + fileName_m + ": " +
                   (length_l > 0 ? std::string(text_l) : "error " + std::to_string(error_l));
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
