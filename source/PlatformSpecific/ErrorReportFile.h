// The file a report writes into, found again for each write: only a regular file the program's
// reports created themselves is written (ErrorReport.h). The platform's part: ErrorReportFile.cpp
// on POSIX systems, ErrorReportFileWin32.cpp on Windows. Private to the framework.
#ifndef ORRIVANE_ERRORREPORTFILE_H
#define ORRIVANE_ERRORREPORTFILE_H

#include <cstdint>
#include <string>

class ErrorReportFile
{
public:
    // What Create and Append give when nothing could be opened.
    static constexpr std::intptr_t none_c = -1;

    // Whatever stands in the name's place (a file, a symbolic or a hard link) loses the name to
    // a new file of the report's own.
    static std::intptr_t Create(const std::string& fileName_p);
    // The report's own file, for appending; made again where it was deleted; none_c when
    // anything else stands in its place.
    static std::intptr_t Append(const std::string& fileName_p);
    // Writes the text with the platform's line ends and closes the file. A failed write loses
    // the rest of this text only.
    static void WriteAndClose(std::intptr_t file_p, const std::string& text_p);
    // Opens the report with the desktop's default application, without waiting on a dialog.
    static void Show(const std::string& fileName_p);
};

#endif
