// A file in a folder of the process's own under the temporary folder, for loaders that take a
// file name; the folder goes when the process ends normally.
#ifndef ORRIVANE_FUZZ_SCRATCHFILE_H
#define ORRIVANE_FUZZ_SCRATCHFILE_H

#include <string>

class ScratchFile
{
public:
    // The file's name; empty when it could not be written.
    static std::string Write(const std::string& bytes_p, const std::string& extension_p);
    // The process's own folder; empty when it could not be made.
    static std::string Folder();
    // For a process that ends without its exit handlers.
    static void RemoveAll();
};

#endif
