// A diagnostic report kept as an HTML page, <name>.html in the working directory. Making one
// rewrites the file with the page header; each error appends rows at once; destroying it
// appends the footer and, if an error was reported, opens the page with the desktop's default
// application. Text is written as given, without HTML escaping. A report writes only into a
// regular file it created itself: a link standing in its name's place is replaced, not
// followed. A write that finds its file deleted makes it again, holding what comes from then
// on (no header); one that finds anything else there (a link, a FIFO, another's file) is
// dropped at once.
#ifndef ORRIVANE_ERRORREPORT_H
#define ORRIVANE_ERRORREPORT_H

#include <cstdint>
#include <sstream>
#include <string>

// A row every report adds after each error's own while it is set, such as the recording a
// run is kept in and the frame: empty adds none.
class ErrorReportContext
{
public:
    virtual std::string Row() = 0;

protected:
    ~ErrorReportContext() = default;
};

class ErrorReport
{
public:
    // For every report; null takes it away. The context must stay until then.
    static void SetContext(ErrorReportContext* context_p);
    // The folder every report made from then on is written in (the test kit gives each run one
    // of its own); empty, the default, is the working directory.
    static void SetFolder(const std::string& folder_p);
    // Whether any report of this process has received an error.
    static bool AnyErrorReported();

    ErrorReport();
    ErrorReport(std::string reportName_p);
    ~ErrorReport();

    void ReportPlainError(std::string errorDescription_p);
    // An empty contents text stands for a variable without contents.
    void ReportVariableError(std::string errorDescription_p, std::string variableAddresss_p,
                             std::string variableContents_p);

private:
    ErrorReport(const ErrorReport&);
    ErrorReport& operator=(const ErrorReport&);

    // Empties reportFile_m for the text of one write, after finding the file it goes to.
    bool OpenFile(std::string reportName_p, bool append_p);
    // Writes the text to the file and closes it.
    void CloseFile();
    void WriteContextRow(const std::string& indent_p);
    void BuildAndWriteReportHeader();
    void BuildAndWriteReportFooter();
    std::string GenerateFileName(std::string reportName_p);
    void DisplayErrorReport();

    static ErrorReportContext* context_m;
    static bool anyErrorReported_m;

    bool errorOccured_m;
    std::int32_t errorCount_m;
    std::string reportName_m;
    // The text of the write in progress; it reaches the file through reportDescriptor_m, the
    // platform's descriptor or handle.
    std::ostringstream reportFile_m;
    std::intptr_t reportDescriptor_m;
};

#endif
