// The identity of the running program's build, kept in a recording's header so that a replay
// by another build is refused: "gnu-build-id:" and the build-ID note the linker gave the
// executable, in hexadecimal as readelf shows it (on Windows "pe-codeview:" and the GUID and
// age of the executable's CodeView debug record, as they lie in the file), or, for an
// executable linked without one,
// "file-fnv1a64:" and a 64-bit FNV-1a hash of the executable file's bytes. Asked once, kept
// for the run.
#ifndef ORRIVANE_BUILDIDENTITY_H
#define ORRIVANE_BUILDIDENTITY_H

#include <cstddef>
#include <string>

class BuildIdentity
{
public:
    // The running program's; empty only when neither a note nor the file can be read.
    static const std::string& OfThisProgram();
    // What a program in this file without a build-ID note is known by, read now; empty when
    // the file cannot be read.
    static std::string OfFile(const std::string& file_p);
    // The bytes in lower-case hexadecimal, two digits each, as identities are written.
    static std::string Hex(const unsigned char* bytes_p, std::size_t count_p);

private:
    // The platform's part (BuildIdentityElf.cpp, BuildIdentityPe.cpp): the note or the debug
    // record, or OfFile of the executable.
    static std::string Find();
};

#endif
