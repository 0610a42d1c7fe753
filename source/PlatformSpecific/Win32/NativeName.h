// File names between the framework's narrow strings and the wide ones Windows takes. Narrow
// names are in the ANSI code page, as the C run-time's fopen and getenv use them, so that a
// name means the same file to both. Private to the framework on Windows.
#ifndef ORRIVANE_NATIVENAME_H
#define ORRIVANE_NATIVENAME_H

#include <string>

class NativeName
{
public:
    static std::wstring Wide(const std::string& name_p);
    static std::string Narrow(const std::wstring& name_p);
    // The reason for the calling thread's last failure, as the system words it.
    static std::string LastError();
};

#endif
