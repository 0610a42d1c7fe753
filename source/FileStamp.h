// What tells an open file changed since it was last looked at: its size and the time it was
// last written, to the platform's precision, as one text. The platform's part: FileStamp.cpp
// on POSIX systems, FileStampWin32.cpp on Windows. Private to the framework.
#ifndef ORRIVANE_FILESTAMP_H
#define ORRIVANE_FILESTAMP_H

#include <cstdio>
#include <string>

class FileStamp
{
public:
    // Empty when the file cannot be looked at.
    static std::string Of(std::FILE* file_p);
};

#endif
