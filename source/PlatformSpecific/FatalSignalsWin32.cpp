#include "FatalSignals.h"

#include "RunRecordWriter.h"
#include "SignalLine.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <windows.h>

namespace
{
struct FatalException
{
    DWORD code;
    // The run-time's signal the fault stands for, as the recording's end record names it.
    int signal;
    const char* name;
};

const FatalException fatalExceptions_c[] = {
    {EXCEPTION_ACCESS_VIOLATION, SIGSEGV, "Segmentation fault"},
    {EXCEPTION_STACK_OVERFLOW, SIGSEGV, "Segmentation fault"},
    {EXCEPTION_IN_PAGE_ERROR, SIGSEGV, "Segmentation fault"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, SIGSEGV, "Segmentation fault"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, SIGSEGV, "Segmentation fault"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, SIGFPE, "Floating point exception"},
    {EXCEPTION_INT_OVERFLOW, SIGFPE, "Floating point exception"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, SIGFPE, "Floating point exception"},
    {EXCEPTION_FLT_INVALID_OPERATION, SIGFPE, "Floating point exception"},
    {EXCEPTION_FLT_OVERFLOW, SIGFPE, "Floating point exception"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, SIGILL, "Illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, SIGILL, "Illegal instruction"},
};

// What the handlers read: set before they are installed, never allocated there.
std::atomic<RunRecordWriter*> writer_s{nullptr};
char fileName_s[4096];
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_s = nullptr;
void (*previousAbort_s)(int) = SIG_DFL;
bool watching_s = false;
// The class's handler, which the exception filter below cannot name.
void (*handle_s)(int) = nullptr;
// A stack overflow leaves this much to the filter.
ULONG stackGuarantee_s = 64 * 1024;

void Write(const SignalLine& line_p)
{
    DWORD written_l = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line_p.Text(), static_cast<DWORD>(line_p.Length()),
              &written_l, nullptr);
}

// A fault the table does not know (a debugger's breakpoint, a C++ exception nobody caught)
// is left to what was there before, untouched.
LONG WINAPI Filter(EXCEPTION_POINTERS* exception_p)
{
    const DWORD code_l = exception_p->ExceptionRecord->ExceptionCode;
    for (const FatalException& fatal_l : fatalExceptions_c)
    {
        if (fatal_l.code == code_l && handle_s != nullptr)
        {
            handle_s(fatal_l.signal);
            break;
        }
    }
    return previousFilter_s != nullptr ? previousFilter_s(exception_p) : EXCEPTION_CONTINUE_SEARCH;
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
    handle_s = &FatalSignals::Handle;
    SetThreadStackGuarantee(&stackGuarantee_s);
    previousFilter_s = SetUnhandledExceptionFilter(&Filter);
    previousAbort_s = std::signal(SIGABRT, &FatalSignals::Handle);
    watching_s = true;
}

void FatalSignals::Unwatch()
{
    writer_s.store(nullptr);
    if (!watching_s)
    {
        return;
    }
    SetUnhandledExceptionFilter(previousFilter_s);
    std::signal(SIGABRT, previousAbort_s == SIG_ERR ? SIG_DFL : previousAbort_s);
    watching_s = false;
}

// A fault goes on, after the filter returns, to what was there before, and ends the process
// with its exception code as without the framework; an abort is raised again with the
// handler that was there before.
void FatalSignals::Handle(int signal_p)
{
    RunRecordWriter* writer_l = writer_s.exchange(nullptr);
    if (writer_l != nullptr)
    {
        const unsigned long long frame_l = writer_l->Frames();
        writer_l->EndBySignal(signal_p);
        Tell(signal_p, frame_l);
    }
    if (signal_p == SIGABRT)
    {
        std::signal(SIGABRT, previousAbort_s == SIG_ERR ? SIG_DFL : previousAbort_s);
        std::raise(SIGABRT);
    }
}

void FatalSignals::Tell(int signal_p, unsigned long long frame_p)
{
    const char* name_l = signal_p == SIGABRT ? "Aborted" : "";
    for (const FatalException& fatal_l : fatalExceptions_c)
    {
        name_l = fatal_l.signal == signal_p && *name_l == '\0' ? fatal_l.name : name_l;
    }
    SignalLine line_l;
    line_l.PutRunEnded(signal_p, name_l, frame_p, fileName_s);
    line_l.Put("\r\n");
    Write(line_l);
}
