// The build identity of a PE program: the GUID and age of its CodeView debug record (what the
// linker's --build-id writes), found in the loaded image.
#include "BuildIdentity.h"

#include "ExecutableFile.h"

#include <cstdint>
#include <cstring>
#include <windows.h>

namespace
{
// A CodeView 7.0 record: "RSDS", the GUID, the age, then the debug file's name.
constexpr std::size_t codeViewSize_c = 4 + 16 + 4;

// The GUID's 16 bytes and the age's 4 as they lie in the image, or empty.
std::string CodeViewOf(const unsigned char* image_p)
{
    IMAGE_DOS_HEADER dos_l;
    std::memcpy(&dos_l, image_p, sizeof dos_l);
    if (dos_l.e_magic != IMAGE_DOS_SIGNATURE)
    {
        return std::string();
    }
    IMAGE_NT_HEADERS nt_l;
    std::memcpy(&nt_l, image_p + dos_l.e_lfanew, sizeof nt_l);
    if (nt_l.Signature != IMAGE_NT_SIGNATURE ||
        nt_l.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_DEBUG)
    {
        return std::string();
    }
    const IMAGE_DATA_DIRECTORY& debug_l =
        nt_l.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG];
    const std::size_t count_l = debug_l.Size / sizeof(IMAGE_DEBUG_DIRECTORY);
    for (std::size_t i_l = 0; i_l < count_l; ++i_l)
    {
        IMAGE_DEBUG_DIRECTORY entry_l;
        std::memcpy(&entry_l,
                    image_p + debug_l.VirtualAddress + i_l * sizeof(IMAGE_DEBUG_DIRECTORY),
                    sizeof entry_l);
        // A record that is not loaded (no address) cannot be read from the image.
        if (entry_l.Type == IMAGE_DEBUG_TYPE_CODEVIEW && entry_l.AddressOfRawData != 0 &&
            entry_l.SizeOfData >= codeViewSize_c &&
            std::memcmp(image_p + entry_l.AddressOfRawData, "RSDS", 4) == 0)
        {
            return BuildIdentity::Hex(image_p + entry_l.AddressOfRawData + 4, 16 + 4);
        }
    }
    return std::string();
}
} // namespace

std::string BuildIdentity::Find()
{
    const std::string codeView_l =
        CodeViewOf(reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr)));
    if (!codeView_l.empty())
    {
        return "pe-codeview:" + codeView_l;
    }
    return OfFile(ExecutableFile::Path());
}
