// The file a recording is written into, by positioned writes that a fatal signal's handler may
// make too. The platform's part: RunRecordFile.cpp on POSIX systems (pwrite, async-signal-safe),
// RunRecordFileWin32.cpp on Windows (WriteFile at an offset). Private to the framework.
#ifndef ORRIVANE_RUNRECORDFILE_H
#define ORRIVANE_RUNRECORDFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

class RunRecordFile
{
public:
    // No file.
    static constexpr std::intptr_t none_c = -1;

    // Makes file_p anew, refusing to follow a link or to open anything but a regular file, and
    // without waiting for a FIFO's reader. none_c, with the reason, when it cannot.
    static std::intptr_t Make(const std::string& file_p, std::string& error_p);
    // One write at offset_p: the bytes taken, 0 when none were, -1 on a failure (Reason says
    // why). A write cut short by a signal is made again. Async-signal-safe on POSIX systems.
    static long long WriteAt(std::intptr_t file_p, const std::uint8_t* bytes_p,
                             std::size_t length_p, std::uint64_t offset_p) noexcept;
    // False when closing lost what was written (Reason says why).
    static bool Close(std::intptr_t file_p);
    // The reason for the last failure of this thread.
    static std::string Reason();
};

#endif
