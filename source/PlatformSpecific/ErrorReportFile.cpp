#include "ErrorReportFile.h"

#include "WindowSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// The files the program's reports created, by device and inode: two reports may share a name,
// and each appends to the file the later one made.
std::vector<std::pair<dev_t, ino_t>>& CreatedFiles()
{
    static std::vector<std::pair<dev_t, ino_t>> files_l;
    return files_l;
}

bool WasCreatedHere(const struct stat& status_p)
{
    for (const auto& file_l : CreatedFiles())
    {
        if (file_l.first == status_p.st_dev && file_l.second == status_p.st_ino)
        {
            return true;
        }
    }
    return false;
}

// Whatever stands in the name's place (a file, a symbolic or a hard link) loses the name; the
// new file is made only if nothing took the name back in between.
int CreateOwnFile(const std::string& fileName_p)
{
    unlink(fileName_p.c_str());
    int descriptor_l =
        open(fileName_p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat status_l
    {
    };
    if (descriptor_l >= 0 && fstat(descriptor_l, &status_l) == 0)
    {
        CreatedFiles().emplace_back(status_l.st_dev, status_l.st_ino);
    }
    return descriptor_l;
}

// Made again where its file was deleted, and only there: O_EXCL never opens what took the
// name in between, a link included.
int RecreateOwnFile(const std::string& fileName_p)
{
    int descriptor_l = open(fileName_p.c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat status_l
    {
    };
    if (descriptor_l >= 0 && fstat(descriptor_l, &status_l) == 0)
    {
        CreatedFiles().emplace_back(status_l.st_dev, status_l.st_ino);
    }
    return descriptor_l;
}

// Nothing but the regular file the report made is written. A FIFO or a device in its place
// would block the open, so the open cannot wait (O_NONBLOCK, which makes a FIFO without a
// reader fail at once) and the kind is checked on what was opened.
int OpenOwnFile(const std::string& fileName_p)
{
    int descriptor_l = open(fileName_p.c_str(),
                            O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_l < 0)
    {
        return errno == ENOENT ? RecreateOwnFile(fileName_p) : -1;
    }
    struct stat status_l
    {
    };
    int flags_l = -1;
    if (fstat(descriptor_l, &status_l) != 0 || !S_ISREG(status_l.st_mode) ||
        status_l.st_nlink != 1 || !WasCreatedHere(status_l) ||
        (flags_l = fcntl(descriptor_l, F_GETFL)) < 0 ||
        fcntl(descriptor_l, F_SETFL, flags_l & ~O_NONBLOCK) != 0)
    {
        close(descriptor_l);
        return -1;
    }
    return descriptor_l;
}

} // namespace

std::intptr_t ErrorReportFile::Create(const std::string& fileName_p)
{
    return CreateOwnFile(fileName_p);
}

std::intptr_t ErrorReportFile::Append(const std::string& fileName_p)
{
    return OpenOwnFile(fileName_p);
}

// A write cut short by a signal goes on.
void ErrorReportFile::WriteAndClose(std::intptr_t file_p, const std::string& text_p)
{
    const int descriptor_l = static_cast<int>(file_p);
    std::size_t written_l = 0;
    while (written_l < text_p.size())
    {
        ssize_t done_l = write(descriptor_l, text_p.data() + written_l, text_p.size() - written_l);
        if (done_l < 0 && errno == EINTR)
        {
            continue;
        }
        if (done_l <= 0)
        {
            break;
        }
        written_l += static_cast<std::size_t>(done_l);
    }
    close(descriptor_l);
}

void ErrorReportFile::Show(const std::string& fileName_p)
{
    ShellExecuteA(nullptr, "open", fileName_p.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
