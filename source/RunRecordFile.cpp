#include "RunRecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO or a device in the file's place must not block the open: it is opened without
// waiting and refused after, by what was opened rather than by its name.
std::intptr_t RunRecordFile::Make(const std::string& file_p, std::string& error_p)
{
    int descriptor_l =
        open(file_p.c_str(),
             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (descriptor_l < 0)
    {
        error_p = "cannot make the recording " + file_p + ": " + std::strerror(errno);
        return none_c;
    }
    struct stat status_l
    {
    };
    int flags_l = -1;
    if (fstat(descriptor_l, &status_l) != 0 || !S_ISREG(status_l.st_mode) ||
        (flags_l = fcntl(descriptor_l, F_GETFL)) < 0 ||
        fcntl(descriptor_l, F_SETFL, flags_l & ~O_NONBLOCK) != 0)
    {
        error_p = "cannot make the recording " + file_p + ": it is not a regular file";
        close(descriptor_l);
        return none_c;
    }
    return descriptor_l;
}

long long RunRecordFile::WriteAt(std::intptr_t file_p, const std::uint8_t* bytes_p,
                                 std::size_t length_p, std::uint64_t offset_p) noexcept
{
    ssize_t written_l = -1;
    do
    {
        written_l =
            pwrite(static_cast<int>(file_p), bytes_p, length_p, static_cast<off_t>(offset_p));
    } while (written_l < 0 && errno == EINTR);
    return written_l;
}

bool RunRecordFile::Close(std::intptr_t file_p)
{
    return close(static_cast<int>(file_p)) == 0;
}

std::string RunRecordFile::Reason()
{
    return std::strerror(errno);
}
