// A report's page as it must stand on disk, built line by line from the report format: the
// report tests of every platform compare the files they find with it, byte for byte.
#ifndef ORRIVANE_TESTS_REPORTPAGE_H
#define ORRIVANE_TESTS_REPORTPAGE_H

#include <cstddef>
#include <string>

namespace ReportPage
{
// The page's parts, each line ending in "\n".
std::string Header(const std::string& name_p);
extern const std::string footer_c;
// The row a context adds before the separator, such as the recording a run is kept in.
std::string ContextRow(const std::string& row_p);
std::string PlainEntry(const std::string& description_p, const std::string& row_p = "");
std::string VariableEntry(const std::string& description_p, const std::string& address_p,
                          const std::string& contentsRow_p, const std::string& row_p = "");
std::size_t CountLines(const std::string& text_p);
// The bytes a report holds for text_p with the platform's line ends (ReportPagePosix.cpp,
// ReportPageWin32.cpp).
std::string OnDisk(const std::string& text_p);
} // namespace ReportPage

#endif
