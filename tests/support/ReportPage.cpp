#include "ReportPage.h"

#include <algorithm>

std::string ReportPage::Header(const std::string& name_p)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
           "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
           "\n"
           "<html>\n"
           "\n"
           "    <head>\n"
           "\n"
           "        <link rel=\"stylesheet\" type=\"text/css\" href=\"./QRV Style.css\"/>\n"
           "\n"
           "        <title>" +
           name_p +
           "</title>\n"
           "\n"
           "    </head>\n"
           "\n"
           "    <body>\n"
           "\n"
           "        <center><table>\n"
           "\n"
           "            <tr>\n"
           "\n"
           "                <tr class=\"heading\"><td><img src=\"./QRV Banner.JPG\" "
           "alt=\"Orrivane\"/></td></tr>\n"
           "\n"
           "            </tr>\n"
           "\n"
           "            <tr><td><hr></td></tr>\n"
           "\n"
           "            <tr>\n"
           "\n"
           "                <tr class=\"content\">\n";
}

const std::string ReportPage::footer_c = "\n"
                                         "                </tr>\n"
                                         "\n"
                                         "            </tr>\n"
                                         "\n"
                                         "            <tr><td><hr></td></tr>\n"
                                         "\n"
                                         "            <tr>\n"
                                         "\n"
                                         "                <tr class=\"footer\">\n"
                                         "\n"
                                         "\n"
                                         "                </tr>\n"
                                         "\n"
                                         "            </tr>\n"
                                         "\n"
                                         "        </table></center>\n"
                                         "\n"
                                         "    </body>\n"
                                         "\n"
                                         "</html>";

namespace
{
const std::string separator_c =
    "                        "
    "<tr><td>------------------------------------------------------------</td></tr>\n";
} // namespace

std::string ReportPage::ContextRow(const std::string& row_p)
{
    return row_p.empty()
               ? std::string()
               : "                        <tr class=\"error\"><td>" + row_p + "</td></tr>\n\n";
}

std::string ReportPage::PlainEntry(const std::string& description_p, const std::string& row_p)
{
    return "\n                    <tr class=\"error\"><td>" + description_p + "</td></tr>\n\n" +
           ContextRow(row_p) + separator_c + "\n";
}

std::string ReportPage::VariableEntry(const std::string& description_p,
                                      const std::string& address_p,
                                      const std::string& contentsRow_p, const std::string& row_p)
{
    const std::string label_l = "                        <tr class=\"error\"><td> &nbsp &nbsp "
                                "&nbsp &nbsp -Variable ";
    return "\n                        <tr class=\"error\"><td>" + description_p + "</td></tr>\n\n" +
           label_l + "Address: " + address_p + "</td></tr>\n\n" + label_l +
           "Contents: " + contentsRow_p + "</td></tr>\n\n" + ContextRow(row_p) + separator_c + "\n";
}

std::size_t ReportPage::CountLines(const std::string& text_p)
{
    // The last line has no line end of its own.
    return static_cast<std::size_t>(std::count(text_p.begin(), text_p.end(), '\n')) + 1;
}
