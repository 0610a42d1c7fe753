// The build identity of an ELF program: its GNU build-ID note, found in the loaded image.
#include "BuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace
{

std::size_t Padded(std::size_t size_p, std::size_t alignment_p)
{
    return (size_p + alignment_p - 1) / alignment_p * alignment_p;
}

// The build-ID note among the notes of one segment, or empty.
std::string BuildIdIn(const unsigned char* notes_p, std::size_t size_p, std::size_t alignment_p)
{
    std::size_t at_l = 0;
    while (at_l + sizeof(ElfW(Nhdr)) <= size_p)
    {
        ElfW(Nhdr) header_l;
        std::memcpy(&header_l, notes_p + at_l, sizeof header_l);
        std::size_t name_l = at_l + sizeof header_l;
        std::size_t description_l = name_l + Padded(header_l.n_namesz, alignment_p);
        std::size_t next_l = description_l + Padded(header_l.n_descsz, alignment_p);
        if (description_l + header_l.n_descsz > size_p)
        {
            return std::string();
        }
        if (header_l.n_type == NT_GNU_BUILD_ID && header_l.n_namesz == 4 &&
            std::memcmp(notes_p + name_l, "GNU", 4) == 0 && header_l.n_descsz > 0)
        {
            return BuildIdentity::Hex(notes_p + description_l, header_l.n_descsz);
        }
        at_l = next_l;
    }
    return std::string();
}

// The first object reported is the program itself.
int FromTheProgram(struct dl_phdr_info* info_p, std::size_t, void* found_p)
{
    std::string& found_l = *static_cast<std::string*>(found_p);
    for (ElfW(Half) i_l = 0; i_l < info_p->dlpi_phnum && found_l.empty(); ++i_l)
    {
        const ElfW(Phdr)& segment_l = info_p->dlpi_phdr[i_l];
        if (segment_l.p_type == PT_NOTE)
        {
            std::size_t alignment_l = segment_l.p_align == 8 ? 8 : 4;
            found_l = BuildIdIn(
                reinterpret_cast<const unsigned char*>(info_p->dlpi_addr + segment_l.p_vaddr),
                segment_l.p_memsz, alignment_l);
        }
    }
    return 1;
}
} // namespace

std::string BuildIdentity::Find()
{
    std::string note_l;
    dl_iterate_phdr(FromTheProgram, &note_l);
    if (!note_l.empty())
    {
        return "gnu-build-id:" + note_l;
    }
    return OfFile("/proc/self/exe");
}
