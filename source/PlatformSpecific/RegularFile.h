// A file to be read only when it is a regular file: opened without waiting (a FIFO's writer is
// not awaited), then what was opened is looked at, not its name, so a folder, a device, a FIFO
// or a socket is refused at once, saying what it is. Private to the framework and its kit.
#ifndef ORRIVANE_REGULARFILE_H
#define ORRIVANE_REGULARFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

class RegularFile
{
public:
    explicit RegularFile(const std::string& file_p);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False, with a reason that calls the file what_p ("the recording"), when it could not be
    // opened or is no regular file.
    bool Check(const std::string& what_p, std::string& error_p);
    // Its size when it was checked.
    std::uint64_t Size() const { return size_m; }
    // As many of length_p bytes as the file gives.
    std::size_t ReadUpTo(std::uint8_t* at_p, std::size_t length_p);

private:
    // The platform's descriptor or handle: RegularFile.cpp on POSIX systems,
    // RegularFileWin32.cpp on Windows.
    std::intptr_t descriptor_m;
    std::uint64_t size_m;
};

#endif
