// Ogg files taken apart page by page with libogg, for tests that damage one page: cut it,
// change it, leave it out, or change it and seal it again with a checksum that matches, so that
// only what lies inside the page is wrong.
#ifndef ORRIVANE_TESTS_OGGEDITS_H
#define ORRIVANE_TESTS_OGGEDITS_H

#include <cstddef>
#include <string>
#include <vector>

struct OggPageSpan
{
    std::size_t offset_m;
    std::size_t bytes_m;
    std::size_t headerBytes_m;

    std::size_t End() const { return offset_m + bytes_m; }
};

// The whole pages of the file, in order.
std::vector<OggPageSpan> OggPagesOf(const std::string& bytes_p);

// The file without the page.
std::string WithoutOggPage(const std::string& bytes_p, const OggPageSpan& page_p);

// Makes the page's checksum match its bytes again.
void SealOggPage(std::string& bytes_p, const OggPageSpan& page_p);

// Sets the page's granule position, the frame count its stream has reached, and seals it.
void SetOggGranule(std::string& bytes_p, const OggPageSpan& page_p, long long granule_p);

#endif
