#include "RunTally.h"

void RunTally::Finished(Loader loader_p, const std::string& format_p, const LoadRecord& record_p,
                        bool overTwoSeconds_p)
{
    Counts& counts_l = counts_m[{static_cast<int>(loader_p), format_p}];
    ++counts_l.loads;
    ++(record_p.loaded ? counts_l.loaded : counts_l.refused);
    counts_l.microseconds += record_p.microseconds;
    if (record_p.peakBytes > counts_l.peakBytes)
    {
        counts_l.peakBytes = record_p.peakBytes;
        counts_l.peakIndex = record_p.index;
    }
    if (overTwoSeconds_p)
    {
        ++counts_l.hangs;
        findings_m.push_back(Finding{loader_p, record_p.index, "hang"});
    }
    if (record_p.peakBytes > record_p.limitBytes)
    {
        ++counts_l.overMemory;
        findings_m.push_back(Finding{loader_p, record_p.index, "memory"});
    }
    if (!record_p.reasonGiven)
    {
        ++counts_l.noReason;
        findings_m.push_back(Finding{loader_p, record_p.index, "no-reason"});
    }
    streams_m.Finished(format_p, record_p);
    if (record_p.streamed != 0 && !record_p.streamAgrees)
    {
        findings_m.push_back(Finding{loader_p, record_p.index, "stream"});
    }
}

// Counts a load that never returned. It is neither loaded nor refused, so loads equals loaded plus
// refused plus ended plus crashes. No time or peak is known for it, so it pulls the printed
// average down.
void RunTally::EndedChild(Loader loader_p, const std::string& format_p, std::uint32_t index_p,
                          const std::string& what_p)
{
    Counts& counts_l = counts_m[{static_cast<int>(loader_p), format_p}];
    ++counts_l.loads;
    // The words hang and memory mark a child that was stopped, and count under ended as well; any
    // other word is a crash. The spelling must match what the caller passes.
    if (what_p == "hang")
    {
        ++counts_l.hangs;
        ++counts_l.ended;
    }
    else if (what_p == "memory")
    {
        ++counts_l.overMemory;
        ++counts_l.ended;
    }
    else
    {
        ++counts_l.crashes;
    }
    findings_m.push_back(Finding{loader_p, index_p, what_p});
}

void RunTally::NotRun(Loader loader_p, std::uint32_t count_p)
{
    // Kept apart from loads, so that cases which were never tried don't dilute the averages.
    leaks_m[static_cast<int>(loader_p)].notRun += count_p;
}

void RunTally::Leaked(Loader loader_p, std::uint64_t grownBytes_p)
{
    Leaks& leaks_l = leaks_m[static_cast<int>(loader_p)];
    // A child without growth counts too, as the total in "1 of 3".
    ++leaks_l.children;
    leaks_l.grownBytes += grownBytes_p;
    leaks_l.childrenGrown += grownBytes_p > 0 ? 1 : 0;
}

bool RunTally::Clean() const
{
    if (streams_m.Disagreements() > 0)
    {
        return false;
    }
    for (const auto& entry_l : counts_m)
    {
        const Counts& counts_l = entry_l.second;
        if (counts_l.crashes + counts_l.hangs + counts_l.overMemory + counts_l.noReason > 0)
        {
            return false;
        }
    }
    for (const Leaks& leaks_l : leaks_m)
    {
        if (leaks_l.grownBytes > 0 || leaks_l.notRun > 0)
        {
            return false;
        }
    }
    return true;
}

// Sums one format's counts into a loader's total. The peak is the exception: it is a maximum and
// takes its case index along. A new counter in Counts needs a line here, or the "all" row leaves
// it out.
void RunTally::Add(Counts& total_p, const Counts& part_p)
{
    total_p.loads += part_p.loads;
    total_p.loaded += part_p.loaded;
    total_p.refused += part_p.refused;
    total_p.crashes += part_p.crashes;
    total_p.hangs += part_p.hangs;
    total_p.ended += part_p.ended;
    total_p.overMemory += part_p.overMemory;
    total_p.noReason += part_p.noReason;
    total_p.microseconds += part_p.microseconds;
    if (part_p.peakBytes > total_p.peakBytes)
    {
        total_p.peakBytes = part_p.peakBytes;
        total_p.peakIndex = part_p.peakIndex;
    }
}

void RunTally::PrintRow(std::FILE* out_p, const std::string& loader_p, const std::string& format_p,
                        const Counts& counts_p)
{
    // Microseconds to milliseconds per load: 3,000,000 over 200 loads prints 15.0. The test avoids
    // dividing by zero for a loader that had no loads.
    double average_l = counts_p.loads != 0 ? counts_p.microseconds / 1000.0 / counts_p.loads : 0;
    std::fprintf(out_p,
                 "| %-10s | %-9s | %6llu | %6llu | %7llu | %7llu | %8llu | %5llu | %8llu | %9llu | "
                 "%9.1f | %7u | %6.1f |\n",
                 loader_p.c_str(), format_p.c_str(), (unsigned long long)counts_p.loads,
                 (unsigned long long)counts_p.loaded, (unsigned long long)counts_p.refused,
                 (unsigned long long)counts_p.crashes, (unsigned long long)counts_p.hangs,
                 (unsigned long long)counts_p.ended, (unsigned long long)counts_p.overMemory,
                 (unsigned long long)counts_p.noReason, counts_p.peakBytes / 1048576.0,
                 counts_p.peakIndex, average_l);
}

void RunTally::Print(std::FILE* out_p) const
{
    std::fprintf(out_p, "| loader     | format    |  loads | loaded | refused | crashes | hangs>2s "
                        "| ended | over-mem | no-reason |  peak MiB | at case | avg ms |\n");
    std::fprintf(out_p, "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (Loader loader_l :
         {Loader::Textures, Loader::Sounds, Loader::Recordings, Loader::Fonts, Loader::Strings})
    {
        Counts total_l;
        for (const auto& entry_l : counts_m)
        {
            if (entry_l.first.first == static_cast<int>(loader_l))
            {
                PrintRow(out_p, SeedSet::NameOf(loader_l), entry_l.first.second, entry_l.second);
                Add(total_l, entry_l.second);
            }
        }
        PrintRow(out_p, SeedSet::NameOf(loader_l), "all", total_l);
    }
    std::fprintf(out_p, "\n| loader     | leaked bytes grown | per load | children grown | "
                        "loads not run |\n|---|---:|---:|---:|---:|\n");
    for (Loader loader_l :
         {Loader::Textures, Loader::Sounds, Loader::Recordings, Loader::Fonts, Loader::Strings})
    {
        const Leaks& leaks_l = leaks_m[static_cast<int>(loader_l)];
        std::uint64_t loads_l = 0;
        for (const auto& entry_l : counts_m)
        {
            loads_l += entry_l.first.first == static_cast<int>(loader_l) ? entry_l.second.loads : 0;
        }
        std::fprintf(out_p, "| %-10s | %18llu | %8.1f | %6llu of %-5llu | %13llu |\n",
                     SeedSet::NameOf(loader_l), (unsigned long long)leaks_l.grownBytes,
                     loads_l != 0 ? double(leaks_l.grownBytes) / double(loads_l) : 0.0,
                     (unsigned long long)leaks_l.childrenGrown,
                     (unsigned long long)leaks_l.children, (unsigned long long)leaks_l.notRun);
    }
    streams_m.Print(out_p);
}
