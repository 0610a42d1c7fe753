#include "FatalSignals.h"

#include "RunRecordWriter.h"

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

// The line is made whole before it is written, so that nothing else on stderr splits it.
class Line
{
public:
    void Put(const char* text_p)
    {
        for (; *text_p != '\0' && length_m < sizeof text_m; ++text_p)
        {
            text_m[length_m++] = *text_p;
        }
    }
    void PutNumber(unsigned long long number_p)
    {
        char digits_l[24];
        char* at_l = digits_l + sizeof digits_l;
        *--at_l = '\0';
        do
        {
            *--at_l = static_cast<char>('0' + number_p % 10);
            number_p /= 10;
        } while (number_p != 0);
        Put(at_l);
    }
    void Write() const
    {
        ssize_t written_l = write(STDERR_FILENO, text_m, length_m);
        static_cast<void>(written_l);
    }

private:
    char text_m[2 * sizeof fileName_s + 256];
    std::size_t length_m = 0;
};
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
    Line line_l;
    line_l.Put("Orrivane: the game ended with signal ");
    line_l.PutNumber(static_cast<unsigned long long>(signal_p));
    line_l.Put(" (");
    line_l.Put(name_l);
    line_l.Put(") in frame ");
    line_l.PutNumber(frame_p);
    line_l.Put("; its run is recorded in ");
    line_l.Put(fileName_s);
    line_l.Put(": run it again with ORRIVANE_REPLAY=");
    line_l.Put(fileName_s);
    line_l.Put("\n");
    line_l.Write();
}
