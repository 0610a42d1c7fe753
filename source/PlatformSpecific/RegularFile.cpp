#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string KindOfFile(mode_t mode_p)
{
    return S_ISDIR(mode_p)    ? "a folder"
           : S_ISCHR(mode_p)  ? "a character device"
           : S_ISBLK(mode_p)  ? "a block device"
           : S_ISFIFO(mode_p) ? "a FIFO"
           : S_ISSOCK(mode_p) ? "a socket"
                              : "no regular file";
}
} // namespace

RegularFile::RegularFile(const std::string& file_p)
    : descriptor_m(open(file_p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)), size_m(0)
{
}

RegularFile::~RegularFile()
{
    if (descriptor_m >= 0)
    {
        close(static_cast<int>(descriptor_m));
    }
}

bool RegularFile::Check(const std::string& what_p, std::string& error_p)
{
    struct stat status_l
    {
    };
    if (descriptor_m < 0 || fstat(static_cast<int>(descriptor_m), &status_l) != 0)
    {
        error_p = "cannot open " + what_p + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status_l.st_mode))
    {
        error_p = what_p + " is " + KindOfFile(status_l.st_mode) + ", not a file";
        return false;
    }
    size_m = static_cast<std::uint64_t>(status_l.st_size);
    return true;
}

std::size_t RegularFile::ReadUpTo(std::uint8_t* at_p, std::size_t length_p)
{
    std::size_t done_l = 0;
    while (done_l < length_p)
    {
        ssize_t got_l = read(static_cast<int>(descriptor_m), at_p + done_l, length_p - done_l);
        if (got_l < 0 && errno == EINTR)
        {
            continue;
        }
        if (got_l <= 0)
        {
            break;
        }
        done_l += static_cast<std::size_t>(got_l);
    }
    return done_l;
}
