#include "ProgramFolder.h"

#include <unistd.h>

std::string ProgramFolder()
{
    char self_l[4096] = {};
    ssize_t length_l = readlink("/proc/self/exe", self_l, sizeof self_l - 1);
    std::string path_l(self_l, length_l > 0 ? static_cast<std::size_t>(length_l) : 0);
    return path_l.substr(0, path_l.rfind('/') + 1);
}
