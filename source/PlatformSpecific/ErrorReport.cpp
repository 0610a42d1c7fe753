#include "ErrorReport.h"

#include "WindowSystem.h"

namespace
{
const char* const separatorRow_s =
    "<tr><td>------------------------------------------------------------</td></tr>";
const char* const variableLabel_s = "<tr class=\"error\"><td> &nbsp &nbsp &nbsp &nbsp -Variable ";
} // namespace

ErrorReport::ErrorReport() : ErrorReport("ErrorReport") {}

ErrorReport::ErrorReport(std::string reportName_p)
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
                 << "\n"
                 << std::string(24, ' ') << separatorRow_s << "\n"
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
                 << indent_l << variableLabel_s << "Address: " << variableAddresss_p
                 << "</td></tr>\n"
                 << "\n"
                 << indent_l << variableLabel_s << "Contents: "
                 << (variableContents_p.empty() ? std::string("NULL variable!")
                                                : variableContents_p)
                 << "</td></tr>\n"
                 << "\n"
                 << indent_l << separatorRow_s << "\n"
                 << "\n";
    CloseFile();
}

bool ErrorReport::OpenFile(std::string reportName_p, bool append_p)
{
    reportFile_m.clear();
    reportFile_m.open(GenerateFileName(reportName_p),
                      append_p ? std::ios_base::out | std::ios_base::app
                               : std::ios_base::out | std::ios_base::trunc);
    return reportFile_m.is_open();
}

void ErrorReport::CloseFile()
{
    reportFile_m.close();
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
