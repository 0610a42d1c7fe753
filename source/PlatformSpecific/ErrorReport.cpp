#include "ErrorReport.h"

#include "ErrorReportFile.h"

namespace
{
const char* const separatorRow_c =
    "<tr><td>------------------------------------------------------------</td></tr>";
const char* const variableLabel_c = "<tr class=\"error\"><td> &nbsp &nbsp &nbsp &nbsp -Variable ";

// Never destroyed: reports of objects that outlive main's statics still find it.
std::string& Folder()
{
    static std::string* folder_l = new std::string();
    return *folder_l;
}
} // namespace

ErrorReportContext* ErrorReport::context_m = nullptr;
bool ErrorReport::anyErrorReported_m = false;

bool ErrorReport::AnyErrorReported()
{
    return anyErrorReported_m;
}

void ErrorReport::SetContext(ErrorReportContext* context_p)
{
    context_m = context_p;
}

ErrorReport::ErrorReport() : ErrorReport("ErrorReport") {}

ErrorReport::ErrorReport(std::string reportName_p) : reportDescriptor_m(ErrorReportFile::none_c)
{
    errorCount_m = 0;
    reportName_m = reportName_p;
    errorOccured_m = false;
    BuildAndWriteReportHeader();
}

ErrorReport::~ErrorReport()
{
    // The footer goes in before the report is shown, so that the page opened is complete.
    BuildAndWriteReportFooter();
    if (errorOccured_m)
    {
        DisplayErrorReport();
    }
}

void ErrorReport::ReportPlainError(std::string errorDescription_p)
{
    errorOccured_m = true;
    anyErrorReported_m = true;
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
    anyErrorReported_m = true;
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
    reportDescriptor_m =
        append_p ? ErrorReportFile::Append(fileName_l) : ErrorReportFile::Create(fileName_l);
    reportFile_m.str(std::string());
    reportFile_m.clear();
    return reportDescriptor_m != ErrorReportFile::none_c;
}

void ErrorReport::CloseFile()
{
    ErrorReportFile::WriteAndClose(reportDescriptor_m, reportFile_m.str());
    reportDescriptor_m = ErrorReportFile::none_c;
    reportFile_m.str(std::string());
}

void ErrorReport::BuildAndWriteReportHeader()
{
    // False here means create, which replaces whatever an earlier run left under this name.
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
    // Appends like an error does, so when the file cannot be reopened the footer is simply left
    // out.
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

void ErrorReport::SetFolder(const std::string& folder_p)
{
    Folder() = folder_p;
}

std::string ErrorReport::GenerateFileName(std::string reportName_p)
{
    return (Folder().empty() ? std::string() : Folder() + "/") + reportName_p + ".html";
}

// The outcome is not looked at: a report that cannot be shown is still on disk.
void ErrorReport::DisplayErrorReport()
{
    ErrorReportFile::Show(GenerateFileName(reportName_m));
}
