#include "StreamTally.h"

#include <algorithm>

void StreamTally::Finished(const std::string& format_p, const LoadRecord& record_p)
{
    if (record_p.streamed == 0)
    {
        return;
    }
    Counts& counts_l = counts_m[format_p];
    ++counts_l.streams;
    ++counts_l.kinds[std::min<int>(record_p.streamed - 1, 3)];
    counts_l.disagreements += record_p.streamAgrees ? 0 : 1;
    counts_l.heldBytes = std::max(counts_l.heldBytes, record_p.streamHeldBytes);
    counts_l.longestFrameMicroseconds =
        std::max(counts_l.longestFrameMicroseconds, record_p.streamFrameMicroseconds);
}

std::uint64_t StreamTally::Disagreements() const
{
    std::uint64_t disagreements_l = 0;
    for (const auto& entry_l : counts_m)
    {
        disagreements_l += entry_l.second.disagreements;
    }
    return disagreements_l;
}

void StreamTally::Add(Counts& total_p, const Counts& part_p)
{
    total_p.streams += part_p.streams;
    for (int kind_l = 0; kind_l < 4; ++kind_l)
    {
        total_p.kinds[kind_l] += part_p.kinds[kind_l];
    }
    total_p.disagreements += part_p.disagreements;
    total_p.heldBytes = std::max(total_p.heldBytes, part_p.heldBytes);
    total_p.longestFrameMicroseconds =
        std::max(total_p.longestFrameMicroseconds, part_p.longestFrameMicroseconds);
}

void StreamTally::PrintRow(std::FILE* out_p, const std::string& format_p, const Counts& counts_p)
{
    std::fprintf(out_p,
                 "| %-9s | %7llu | %7llu | %8llu | %7llu | %10llu | %9llu | %8.1f | %8.1f |\n",
                 format_p.c_str(), (unsigned long long)counts_p.streams,
                 (unsigned long long)counts_p.kinds[0], (unsigned long long)counts_p.kinds[1],
                 (unsigned long long)counts_p.kinds[2], (unsigned long long)counts_p.kinds[3],
                 (unsigned long long)counts_p.disagreements, counts_p.heldBytes / 1024.0,
                 counts_p.longestFrameMicroseconds / 1000.0);
}

void StreamTally::Print(std::FILE* out_p) const
{
    if (counts_m.empty())
    {
        return;
    }
    std::fprintf(out_p,
                 "\n| streamed  | streams | refused | to end   | stopped | over limit | disagree "
                 "| held KiB | frame ms |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    Counts total_l;
    for (const auto& entry_l : counts_m)
    {
        PrintRow(out_p, entry_l.first, entry_l.second);
        Add(total_l, entry_l.second);
    }
    PrintRow(out_p, "all", total_l);
    std::fprintf(out_p, "A stream agrees when a file the load refuses is refused or stopped in "
                        "play with one report entry, and one the load takes plays to its end.\n");
}
