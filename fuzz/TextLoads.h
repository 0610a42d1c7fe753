// The mutation run's loads of text: a damaged font through FontQRV::LoadFont, and when it
// loads, a few strings of several scripts drawn with it; and a damaged or hostile string drawn
// with the default font through TextureQRV::LoadText. Each gives whether it loaded, the
// reason when not, and the bytes what loaded holds (the file, the texels).
#ifndef ORRIVANE_FUZZ_TEXTLOADS_H
#define ORRIVANE_FUZZ_TEXTLOADS_H

#include <cstdint>
#include <string>

class TextLoads
{
public:
    static bool Font(const std::string& file_p, std::uint64_t size_p, std::string& error_p,
                     std::uint64_t& held_p);
    static bool Text(const std::string& utf8_p, std::string& error_p, std::uint64_t& held_p);
};

#endif
