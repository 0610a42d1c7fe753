#include "FileStamp.h"

#include <sys/stat.h>

std::string FileStamp::Of(std::FILE* file_p)
{
    struct stat status_l
    {
    };
    if (fstat(fileno(file_p), &status_l) != 0)
    {
        return std::string();
    }
    return std::to_string(status_l.st_size) + "/" + std::to_string(status_l.st_mtim.tv_sec) + "." +
           std::to_string(status_l.st_mtim.tv_nsec);
}
