#include "FatalSignals.h"

#include "RunRecordWriter.h"
#include "SignalLine.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
struct FatalSignal
{
    int number;
    // As the C library names it.
    const char* name;
};

const FatalSignal fatalSignals_c[] = {{SIGSEGV, "Segmentation fault"},
                                      {SIGBUS, "Bus error"},
                                      {SIGFPE, "Floating point exception"},
                                      {SIGILL, "Illegal instruction"},
                                      {SIGABRT, "Aborted"}};
const int fatalSignalCount_c = sizeof fatalSignals_c / sizeof fatalSignals_c[0];

// What the handler reads: set before the handlers are installed, never allocated there.
std::atomic<RunRecordWriter*> writer_s{nullptr};
char fileName_s[4096];
struct sigaction previous_s[fatalSignalCount_c];
bool watching_s = false;
// A stack overflow is a SIGSEGV too, and leaves no stack to handle it on.
alignas(16) char handlerStack_s[64 * 1024];

void Write(const SignalLine& line_p)
{
    ssize_t written_l = write(STDERR_FILENO, line_p.Text(), line_p.Length());
    static_cast<void>(written_l);
}
} // namespace

void FatalSignals::Watch(RunRecordWriter* writer_p, const std::string& file_p)
{
    std::size_t length_l = std::min(file_p.size(), sizeof fileName_s - 1);
    writer_s.store(nullptr);
    std::memcpy(fileName_s, file_p.data(), length_l);
    fileName_s[length_l] = '\0';
    writer_s.store(writer_p);
    if (watching_s)
    {
        return;
    }
    stack_t stack_l{};
    stack_l.ss_sp = handlerStack_s;
    stack_l.ss_size = sizeof handlerStack_s;
    sigaltstack(&stack_l, nullptr);
    struct sigaction action_l
    {
    };
    action_l.sa_handler = &FatalSignals::Handle;
    sigemptyset(&action_l.sa_mask);
    // Not blocked in the handler, so that raising it again there reaches what was before.
    action_l.sa_flags = SA_NODEFER | SA_ONSTACK;
    for (int index_l = 0; index_l < fatalSignalCount_c; ++index_l)
    {
        sigaction(fatalSignals_c[index_l].number, &action_l, &previous_s[index_l]);
    }
    watching_s = true;
}

void FatalSignals::Unwatch()
{
    writer_s.store(nullptr);
    if (!watching_s)
    {
        return;
    }
    for (int index_l = 0; index_l < fatalSignalCount_c; ++index_l)
    {
        sigaction(fatalSignals_c[index_l].number, &previous_s[index_l], nullptr);
    }
    watching_s = false;
}

// Raised again with what was there before (the default action, or the game's own handler),
// the signal is the same to the parent, the shell and a core dump as one never seen here; a
// fault whose handler returns faults again and reaches that handler directly.
void FatalSignals::Handle(int signal_p)
{
    RunRecordWriter* writer_l = writer_s.exchange(nullptr);
    if (writer_l != nullptr)
    {
        const unsigned long long frame_l = writer_l->Frames();
        writer_l->EndBySignal(signal_p);
        Tell(signal_p, frame_l);
    }
    for (int index_l = 0; index_l < fatalSignalCount_c; ++index_l)
    {
        if (fatalSignals_c[index_l].number == signal_p)
        {
            sigaction(signal_p, &previous_s[index_l], nullptr);
        }
    }
    raise(signal_p);
}

void FatalSignals::Tell(int signal_p, unsigned long long frame_p)
{
    const char* name_l = "";
    for (const FatalSignal& fatal_l : fatalSignals_c)
    {
        name_l = fatal_l.number == signal_p ? fatal_l.name : name_l;
    }
    SignalLine line_l;
    line_l.PutRunEnded(signal_p, name_l, frame_p, fileName_s);
    line_l.Put("\n");
    Write(line_l);
}
