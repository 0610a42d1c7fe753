// Writes a report page with a plain and a variable error into the working directory, as a
// manager's report would: Demo.html. Usage: report-page
#include "ErrorReport.h"

int main()
{
    ErrorReport report_l("Demo");
    report_l.ReportPlainError("The sprite sheet could not be read");
    report_l.ReportVariableError("A sprite has no texture", "0x55d0c0ffee00", "");
    return 0;
}
