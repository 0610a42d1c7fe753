#include "ErrorReport.h"

#include "WindowSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// The files the program's reports created, by device and inode: two reports may share a name,
// and each appends to the file the later one made.
std::vector<std::pair<dev_t, ino_t>>& CreatedFiles()
{
    static std::vector<std::pair<dev_t, ino_t>> files_l;
    return files_l;
}

bool WasCreatedHere(const struct stat& status_p)
{
    for (const auto& file_l : CreatedFiles())
    {
        if (file_l.first == status_p.st_dev && file_l.second == status_p.st_ino)
        {
            return true;
        }
    }
    return false;
}

// Whatever stands in the name's place (a file, a symbolic or a hard link) loses the name; the
// new file is made only if nothing took the name back in between.
int CreateOwnFile(const std::string& fileName_p)
{
    unlink(fileName_p.c_str());
    int descriptor_l =
        open(fileName_p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat status_l
    {
    };
    if (descriptor_l >= 0 && fstat(descriptor_l, &status_l) == 0)
    {
        CreatedFiles().emplace_back(status_l.st_dev, status_l.st_ino);
    }
    return descriptor_l;
}

// Made again where its file was deleted, and only there: O_EXCL never opens what took the
// name in between, a link included.
int RecreateOwnFile(const std::string& fileName_p)
{
    int descriptor_l = open(fileName_p.c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat status_l
    {
    };
    if (descriptor_l >= 0 && fstat(descriptor_l, &status_l) == 0)
    {
        CreatedFiles().emplace_back(status_l.st_dev, status_l.st_ino);
    }
    return descriptor_l;
}

// Nothing but the regular file the report made is written. A FIFO or a device in its place
// would block the open, so the open cannot wait (O_NONBLOCK, which makes a FIFO without a
// reader fail at once) and the kind is checked on what was opened.
int OpenOwnFile(const std::string& fileName_p)
{
    int descriptor_l = open(fileName_p.c_str(),
                            O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_l < 0)
    {
        return errno == ENOENT ? RecreateOwnFile(fileName_p) : -1;
    }
    struct stat status_l
    {
    };
    int flags_l = -1;
    if (fstat(descriptor_l, &status_l) != 0 || !S_ISREG(status_l.st_mode) ||
        status_l.st_nlink != 1 || !WasCreatedHere(status_l) ||
        (flags_l = fcntl(descriptor_l, F_GETFL)) < 0 ||
        fcntl(descriptor_l, F_SETFL, flags_l & ~O_NONBLOCK) != 0)
    {
        close(descriptor_l);
        return -1;
    }
    return descriptor_l;
}

const char* const separatorRow_c =
    "<tr><td>------------------------------------------------------------</td></tr>";
const char* const variableLabel_c = "<tr class=\"error\"><td> &nbsp &nbsp &nbsp &nbsp -Variable ";
} // namespace

ErrorReportContext* ErrorReport::context_m = nullptr;

void ErrorReport::SetContext(ErrorReportContext* context_p)
{
    context_m = context_p;
}

ErrorReport::ErrorReport() : ErrorReport("ErrorReport") {}

ErrorReport::ErrorReport(std::string reportName_p) : reportDescriptor_m(-1)
{
    errorCount_m = 0;
    reportName_m = reportName_p;
    errorOccured_m = false;
    BuildAndWriteReportHeader();
}

ErrorReport::~ErrorReport()
{
    BuildAndWriteReportFooter();
    if (errorOccured_m)
    {
        DisplayErrorReport();
    }
}

void ErrorReport::ReportPlainError(std::string errorDescription_p)
{
    errorOccured_m = true;
    if (!OpenFile(reportName_m, true))
    {
        return;
    }
    reportFile_m << "\n"
                 << std::string(20, ' ') << "<tr class=\"error\"><td>" << errorDescription_p
                 << "</td></tr>\n"
                 << "\n";
    WriteContextRow(std::string(24, ' '));
    reportFile_m << std::string(24, ' ') << separatorRow_c << "\n"
                 << "\n";
    CloseFile();
}

void ErrorReport::ReportVariableError(std::string errorDescription_p,
                                      std::string variableAddresss_p,
                                      std::string variableContents_p)
{
    errorOccured_m = true;
    if (!OpenFile(reportName_m, true))
    {
        return;
    }
    const std::string indent_l(24, ' ');
    reportFile_m << "\n"
                 << indent_l << "<tr class=\"error\"><td>" << errorDescription_p << "</td></tr>\n"
                 << "\n"
                 << indent_l << variableLabel_c << "Address: " << variableAddresss_p
                 << "</td></tr>\n"
                 << "\n"
                 << indent_l << variableLabel_c << "Contents: "
                 << (variableContents_p.empty() ? std::string("NULL variable!")
                                                : variableContents_p)
                 << "</td></tr>\n"
                 << "\n";
    WriteContextRow(indent_l);
    reportFile_m << indent_l << separatorRow_c << "\n"
                 << "\n";
    CloseFile();
}

void ErrorReport::WriteContextRow(const std::string& indent_p)
{
    std::string row_l = context_m != nullptr ? context_m->Row() : std::string();
    if (!row_l.empty())
    {
        reportFile_m << indent_p << "<tr class=\"error\"><td>" << row_l << "</td></tr>\n\n";
    }
}

bool ErrorReport::OpenFile(std::string reportName_p, bool append_p)
{
    std::string fileName_l = GenerateFileName(reportName_p);
    reportDescriptor_m = append_p ? OpenOwnFile(fileName_l) : CreateOwnFile(fileName_l);
    reportFile_m.str(std::string());
    reportFile_m.clear();
    return reportDescriptor_m >= 0;
}

// A write cut short by a signal goes on; any other failure loses the rest of this write only.
void ErrorReport::CloseFile()
{
    const std::string text_l = reportFile_m.str();
    std::size_t written_l = 0;
    while (written_l < text_l.size())
    {
        ssize_t done_l =
            write(reportDescriptor_m, text_l.data() + written_l, text_l.size() - written_l);
        if (done_l < 0 && errno == EINTR)
        {
            continue;
        }
        if (done_l <= 0)
        {
            break;
        }
        written_l += static_cast<std::size_t>(done_l);
    }
    close(reportDescriptor_m);
    reportDescriptor_m = -1;
    reportFile_m.str(std::string());
}

void ErrorReport::BuildAndWriteReportHeader()
{
    if (!OpenFile(reportName_m, false))
    {
        return;
    }
    reportFile_m
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
           "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
        << "\n"
        << "<html>\n"
        << "\n"
        << "    <head>\n"
        << "\n"
        << "        <link rel=\"stylesheet\" type=\"text/css\" href=\"./QRV Style.css\"/>\n"
        << "\n"
        << "        <title>" << reportName_m << "</title>\n"
        << "\n"
        << "    </head>\n"
        << "\n"
        << "    <body>\n"
        << "\n"
        << "        <center><table>\n"
        << "\n"
        << "            <tr>\n"
        << "\n"
        << "                <tr class=\"heading\"><td><img src=\"./QRV Banner.JPG\" "
           "alt=\"Orrivane\"/></td></tr>\n"
        << "\n"
        << "            </tr>\n"
        << "\n"
        << "            <tr><td><hr></td></tr>\n"
        << "\n"
        << "            <tr>\n"
        << "\n"
        << "                <tr class=\"content\">\n";
    CloseFile();
}

void ErrorReport::BuildAndWriteReportFooter()
{
    if (!OpenFile(reportName_m, true))
    {
        return;
    }
    reportFile_m << "\n"
                 << "                </tr>\n"
                 << "\n"
                 << "            </tr>\n"
                 << "\n"
                 << "            <tr><td><hr></td></tr>\n"
                 << "\n"
                 << "            <tr>\n"
                 << "\n"
                 << "                <tr class=\"footer\">\n"
                 << "\n"
                 << "\n"
                 << "                </tr>\n"
                 << "\n"
                 << "            </tr>\n"
                 << "\n"
                 << "        </table></center>\n"
                 << "\n"
                 << "    </body>\n"
                 << "\n"
                 << "</html>";
    CloseFile();
}

std::string ErrorReport::GenerateFileName(std::string reportName_p)
{
    return reportName_p + ".html";
}

// The outcome is not looked at: a report that cannot be shown is still on disk.
void ErrorReport::DisplayErrorReport()
{
    ShellExecuteA(nullptr, "open", GenerateFileName(reportName_m).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}
