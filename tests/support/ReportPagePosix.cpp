#include "ReportPage.h"

// A report is written as it is built: lines end in "\n".
std::string ReportPage::OnDisk(const std::string& text_p)
{
    return text_p;
}
