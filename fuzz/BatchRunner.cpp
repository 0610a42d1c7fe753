#include "BatchRunner.h"

#include "LoadRecord.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

// Why the watchdog killed a child; No means that it did not, so a death during a load is then
// judged by the log.
enum class Ended
{
    No,
    Hang,
    Memory
};

// What the watchdog reads and writes is behind the mutex; it never allocates, since the main
// thread forks while it runs.
struct Worker
{
    // Zero marks a free slot.
    pid_t pid = 0;
    int pipe = -1;
    Batch batch{};
    // The first case without a finished record, from which Reap counts the cases that were not
    // run.
    std::uint32_t next = 0;
    bool inLoad = false;
    std::uint32_t current = 0;
    Clock::time_point started;
    // Set once a load passes the hang time, so that the warning is printed once and the tally
    // hears of it.
    bool noted = false;
    Ended ended = Ended::No;
    std::string log;
    // Bytes received that do not yet make a whole record; only the main thread touches them.
    std::string pending;
    std::uint64_t leakBaseline = 0;
    std::uint64_t leakLast = 0;
};

namespace
{
std::mutex mutex_s;
std::atomic<bool> running_s{true};
// A thread that starts allocates inside the sanitizer's allocator; forked then, a child would
// inherit its locks held. Forking waits until the watchdog runs its loop.
std::atomic<bool> watching_s{false};

// Takes the second number of statm, the resident pages, and turns it into megabytes: 25600 pages
// of 4096 bytes are 25600 * 4 / 1024 = 100. Any failure gives 0, so a process that has just gone
// never counts as too large.
long ResidentMegabytes(pid_t pid_p)
{
    char path_l[64];
    std::snprintf(path_l, sizeof path_l, "/proc/%d/statm", static_cast<int>(pid_p));
    int file_l = open(path_l, O_RDONLY | O_CLOEXEC);
    if (file_l < 0)
    {
        return 0;
    }
    char text_l[128] = {};
    ssize_t got_l = read(file_l, text_l, sizeof text_l - 1);
    close(file_l);
    long size_l = 0;
    long resident_l = 0;
    if (got_l <= 0 || std::sscanf(text_l, "%ld %ld", &size_l, &resident_l) != 2)
    {
        return 0;
    }
    return resident_l * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// Writes straight to descriptor 2, without stdio's buffers or an allocation.
void Say(const char* text_p)
{
    ssize_t ignored_l = write(2, text_p, std::strlen(text_p));
    (void)ignored_l;
}

void Watch(std::vector<Worker>& workers_p, const RunOptions& options_p)
{
    watching_s = true;
    while (running_s)
    {
        // Sleeps before taking the lock, so the main thread can get at the workers between rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock_l(mutex_s);
        for (Worker& worker_l : workers_p)
        {
            // Free slots, children between two loads and children already killed are passed over;
            // time and memory are checked only during a load.
            if (worker_l.pid == 0 || !worker_l.inLoad || worker_l.ended != Ended::No)
            {
                continue;
            }
            long elapsed_l =
                static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      Clock::now() - worker_l.started)
                                      .count());
            char line_l[160];
            if (elapsed_l > static_cast<long>(options_p.hangMs) && !worker_l.noted)
            {
                worker_l.noted = true;
                std::snprintf(line_l, sizeof line_l, "watchdog: %s case %u has run over %ld ms\n",
                              SeedSet::NameOf(worker_l.batch.loader), worker_l.current,
                              static_cast<long>(options_p.hangMs));
                Say(line_l);
            }
            bool hung_l = elapsed_l > static_cast<long>(options_p.killMs);
            bool fat_l = ResidentMegabytes(worker_l.pid) > static_cast<long>(options_p.childRssMb);
            if (hung_l || fat_l)
            {
                // A load over both limits counts as a hang. The cause is stored under the lock
                // that Reap takes before reading it, so Reap can't find the child dead by this
                // kill and the cause still unset.
                worker_l.ended = hung_l ? Ended::Hang : Ended::Memory;
                kill(worker_l.pid, SIGKILL);
                std::snprintf(line_l, sizeof line_l, "watchdog: ended %s case %u (%s)\n",
                              SeedSet::NameOf(worker_l.batch.loader), worker_l.current,
                              hung_l ? "still running" : "memory");
                Say(line_l);
            }
        }
    }
}

// LeakSanitizer's and the allocator's own words for memory spent beyond the limits.
bool DiedOfMemory(const std::string& log_p)
{
    // A log that can't be opened reads as empty text, and the death then counts as a crash.
    std::ifstream in_l(log_p);
    std::string text_l((std::istreambuf_iterator<char>(in_l)), std::istreambuf_iterator<char>());
    return text_l.find("out-of-memory") != std::string::npos ||
           text_l.find("allocation-size-too-big") != std::string::npos ||
           text_l.find("rss limit") != std::string::npos;
}

} // namespace

// The workers are sized once and never resized: the watchdog holds a reference to the vector, and
// Poll keeps pointers to its elements. Both arguments are held by reference and must outlive the
// runner.
BatchRunner::BatchRunner(const RunOptions& options_p, const SeedSet& seeds_p)
    : options_m(options_p), seeds_m(seeds_p), workers_m(options_p.jobs)
{
}

// Defined here because the vector's destructor needs the complete Worker, which the header only
// declares.
BatchRunner::~BatchRunner() = default;

void BatchRunner::Go()
{
    for (Loader loader_l :
         {Loader::Textures, Loader::Sounds, Loader::Recordings, Loader::Fonts, Loader::Strings})
    {
        std::uint32_t count_l =
            static_cast<std::uint32_t>(options_m.counts[static_cast<int>(loader_l)]);
        for (std::uint32_t from_l = 0; from_l < count_l;
             from_l += static_cast<std::uint32_t>(options_m.batch))
        {
            queue_m.push_back(
                Batch{loader_l, from_l,
                      std::min(count_l, from_l + static_cast<std::uint32_t>(options_m.batch))});
        }
    }
    std::thread watchdog_l(Watch, std::ref(workers_m), std::cref(options_m));
    while (!watching_s)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (!queue_m.empty() || Running() > 0)
    {
        for (Worker& worker_l : workers_m)
        {
            if (worker_l.pid == 0 && !queue_m.empty())
            {
                Start(worker_l, queue_m.front());
                queue_m.pop_front();
            }
        }
        Poll();
    }
    running_s = false;
    watchdog_l.join();
}

// Reads pid without the mutex, which works because only the main thread writes it.
std::size_t BatchRunner::Running() const
{
    return static_cast<std::size_t>(std::count_if(workers_m.begin(), workers_m.end(),
                                                  [](const Worker& w_p) { return w_p.pid != 0; }));
}

void BatchRunner::Start(Worker& worker_p, const Batch& batch_p)
{
    int pipe_l[2];
    if (pipe(pipe_l) != 0)
    {
        std::perror("mutation run: pipe");
        std::exit(2);
    }
    // The name carries the first case, so the child that goes on after a crash does not overwrite
    // the log of the one that crashed.
    std::string log_l = options_m.findings + "/logs/" + SeedSet::NameOf(batch_p.loader) + "-" +
                        std::to_string(batch_p.from) + ".log";
    // Text still in stdio's buffers would be copied into the child and could come out twice.
    std::fflush(nullptr);
    pid_t pid_l = fork();
    if (pid_l == 0)
    {
        close(pipe_l[0]);
        BatchChild::Run(batch_p, seeds_m, options_m.seed, pipe_l[1], log_l,
                        static_cast<std::uint32_t>(options_m.leakEvery));
    }
    // While the parent held this end, read would never report the end of the pipe and the child's
    // exit would go unseen. Closing it here also keeps later children from inheriting it.
    close(pipe_l[1]);
    std::lock_guard<std::mutex> lock_l(mutex_s);
    // Clears what the previous child left in the slot, such as half a record, its leak figures and
    // the reason it ended.
    worker_p = Worker();
    worker_p.pid = pid_l;
    worker_p.pipe = pipe_l[0];
    worker_p.batch = batch_p;
    worker_p.next = batch_p.from;
    worker_p.log = log_l;
}

void BatchRunner::Poll()
{
    std::vector<pollfd> polls_l;
    std::vector<Worker*> owners_l;
    for (Worker& worker_l : workers_m)
    {
        if (worker_l.pid != 0)
        {
            polls_l.push_back(pollfd{worker_l.pipe, POLLIN, 0});
            owners_l.push_back(&worker_l);
        }
    }
    // A timeout or an error goes back to Go, which tries again. The 100 ms bound the wait.
    if (poll(polls_l.data(), polls_l.size(), 100) <= 0)
    {
        return;
    }
    for (std::size_t index_l = 0; index_l < polls_l.size(); ++index_l)
    {
        // A closed pipe reports POLLHUP although only POLLIN was asked for, so any event leads to
        // a read.
        if (polls_l[index_l].revents == 0)
        {
            continue;
        }
        Worker& worker_l = *owners_l[index_l];
        char buffer_l[4096];
        ssize_t got_l = read(worker_l.pipe, buffer_l, sizeof buffer_l);
        // The pipe hands over its buffered bytes before it reports its end, so every whole record
        // has been taken by then.
        if (got_l <= 0)
        {
            Reap(worker_l);
            continue;
        }
        worker_l.pending.append(buffer_l, static_cast<std::size_t>(got_l));
        // One read may bring several records or cut one in two; the cut part waits for the next
        // read.
        while (worker_l.pending.size() >= sizeof(LoadRecord))
        {
            LoadRecord record_l;
            // Copied because the string's bytes need not be aligned for a LoadRecord.
            std::memcpy(&record_l, worker_l.pending.data(), sizeof record_l);
            worker_l.pending.erase(0, sizeof record_l);
            Take(worker_l, record_l);
        }
    }
}

void BatchRunner::Take(Worker& worker_p, const LoadRecord& record_p)
{
    Loader loader_l = worker_p.batch.loader;
    if (record_p.kind == LoadRecord::Started)
    {
        std::lock_guard<std::mutex> lock_l(mutex_s);
        worker_p.inLoad = true;
        worker_p.current = record_p.index;
        // The watchdog's time starts when the parent reads the record, by the parent's own clock.
        worker_p.started = Clock::now();
        worker_p.noted = false;
        return;
    }
    // The figures are running totals, so the newest replaces the one before. The watchdog does not
    // read them, hence no lock.
    if (record_p.kind == LoadRecord::Leaks)
    {
        (record_p.baseline ? worker_p.leakBaseline : worker_p.leakLast) = record_p.leakedBytes;
        return;
    }
    bool noted_l = false;
    {
        std::lock_guard<std::mutex> lock_l(mutex_s);
        worker_p.inLoad = false;
        worker_p.next = record_p.index + 1;
        // Copied under the lock, so that the tally can be updated after it is released.
        noted_l = worker_p.noted;
    }
    tally_m.Finished(loader_l, seeds_m.SeedOf(loader_l, record_p.index).format, record_p, noted_l);
    if (++done_m % 2000 == 0)
    {
        std::fprintf(stderr, "mutation run: %llu loads\n", (unsigned long long)done_m);
    }
}

void BatchRunner::Reap(Worker& worker_p)
{
    int status_l = 0;
    waitpid(worker_p.pid, &status_l, 0);
    close(worker_p.pipe);
    // Status 3 or 4 and death by a signal all count as not clean.
    bool clean_l = WIFEXITED(status_l) && WEXITSTATUS(status_l) == 0;
    Loader loader_l = worker_p.batch.loader;
    std::lock_guard<std::mutex> lock_l(mutex_s);
    bool keepLog_l = !clean_l;
    if (worker_p.inLoad)
    {
        std::string what_l = worker_p.ended == Ended::Hang     ? "hang"
                             : worker_p.ended == Ended::Memory ? "memory"
                             : DiedOfMemory(worker_p.log)      ? "memory"
                                                               : "crash";
        tally_m.EndedChild(loader_l, seeds_m.SeedOf(loader_l, worker_p.current).format,
                           worker_p.current, what_l);
        // If batch 0-300 dies in case 120, that case is tallied and 121-300 goes to the front of
        // the queue. After the last case nothing is left to queue.
        if (worker_p.current + 1 < worker_p.batch.to)
        {
            queue_m.push_front(Batch{loader_l, worker_p.current + 1, worker_p.batch.to});
        }
    }
    else if (!clean_l)
    {
        // The child ended outside a load, so no case can be blamed; what remains is counted and
        // not tried again.
        tally_m.NotRun(loader_l, worker_p.batch.to - worker_p.next);
    }
    else
    {
        // The figures are unsigned, so a last figure below the baseline would wrap; it counts as
        // no growth. A baseline of 48 and a last figure of 148 give 100.
        std::uint64_t grown_l = worker_p.leakLast > worker_p.leakBaseline
                                    ? worker_p.leakLast - worker_p.leakBaseline
                                    : 0;
        tally_m.Leaked(loader_l, grown_l);
        keepLog_l = grown_l > 0;
    }
    // A log stays when its child ended badly or leaked more than its baseline.
    if (!keepLog_l)
    {
        std::remove(worker_p.log.c_str());
    }
    // Frees the slot for Go's next round; the watchdog passes it over from here on.
    worker_p.pid = 0;
    worker_p.inLoad = false;
}
