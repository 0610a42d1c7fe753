// Where the running program's executable file is. The platform's part: ExecutableFile.cpp on
// Linux (/proc/self/exe), ExecutableFileWin32.cpp on Windows (GetModuleFileNameW). Private to
// the framework and its kit.
#ifndef ORRIVANE_EXECUTABLEFILE_H
#define ORRIVANE_EXECUTABLEFILE_H

#include <string>

class ExecutableFile
{
public:
    // Its full name; empty when the system does not say.
    static std::string Path();
    // The folder that holds it, without a separator at the end; empty when the system does
    // not say.
    static std::string Folder();
};

#endif
