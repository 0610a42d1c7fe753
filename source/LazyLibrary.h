// A shared library of a file format, opened when a file of that format is first opened rather
// than when the program starts, and left loaded to the end. Its functions are looked up by
// name; a library or function that is not there gives a reason that names it. The platform's
// part: LazyLibrary.cpp on POSIX systems, LazyLibraryWin32.cpp on Windows. Private to the
// framework.
#ifndef ORRIVANE_LAZYLIBRARY_H
#define ORRIVANE_LAZYLIBRARY_H

#include <string>

// A member of a table of functions, named after the function, of its own type.
#define ORRIVANE_FUNCTION_SLOT(name_p) decltype(&::name_p) name_p##_m = nullptr;

// A table of functions and whether they could all be found, made once.
template <typename Functions> struct LoadedFunctions
{
    Functions functions_m;
    bool loaded_m = false;
    std::string reason_m;

    // Whether every function was found, and why not when one was not.
    bool Loaded(std::string& reason_p) const
    {
        reason_p = reason_m;
        return loaded_m;
    }
};

class LazyLibrary
{
public:
    explicit LazyLibrary(const char* fileName_p);

    // The reason names the file: "Orrivane: could not load libsndfile.so.1: ...".
    bool Open(std::string& reason_p);

    template <typename Function>
    bool Find(const char* name_p, Function& function_p, std::string& reason_p)
    {
        void* address_l = Address(name_p);
        if (address_l == nullptr)
        {
            reason_p = std::string("Orrivane: ") + fileName_m + " has no function " + name_p;
            return false;
        }
        function_p = reinterpret_cast<Function>(address_l);
        return true;
    }

    // For tests: a library of this file name opened from now on is not found.
    static void HideForTesting(const char* fileName_p);

private:
    void* Address(const char* name_p);

    const char* fileName_m;
    void* handle_m;
};

#endif
