#include "ReportPage.h"

// Every line end of a report is "\r\n" here; one given as "\r\n" already is not doubled.
std::string ReportPage::OnDisk(const std::string& text_p)
{
    std::string bytes_l;
    for (std::size_t index_l = 0; index_l < text_p.size(); ++index_l)
    {
        if (text_p[index_l] == '\n' && (index_l == 0 || text_p[index_l - 1] != '\r'))
        {
            bytes_l += '\r';
        }
        bytes_l += text_p[index_l];
    }
    return bytes_l;
}
