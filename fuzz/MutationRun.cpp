// The mutation run: damaged copies of valid images, sounds and recordings loaded through the
// public loaders, batch by batch in forked children with a real OpenGL context and OpenAL's
// silent device, under ASan, UBSan and LSan. Prints a table; exits 1 on any crash, hang, leak,
// load over its memory limit or refusal without a reason. Deterministic: a seed and a seed
// folder give the same cases.
// Usage: orrivane_mutation_run --seeds DIR --findings DIR [--images N] [--sounds N]
//        [--recordings N] [--fonts N] [--strings N] [--seed N] [--jobs N] [--batch N] [--hang-ms N]
//        [--kill-ms N]
//        [--leak-every N] [--child-rss-mb N]
#include "BatchRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
// Ties an option's name to the RunOptions member it sets, so that another 64-bit number needs only
// a new row in the table below.
struct NumberOption
{
    const char* name;
    std::uint64_t RunOptions::*value;
};

const NumberOption numberOptions_c[] = {
    {"--seed", &RunOptions::seed},
    {"--jobs", &RunOptions::jobs},
    {"--batch", &RunOptions::batch},
    {"--hang-ms", &RunOptions::hangMs},
    {"--kill-ms", &RunOptions::killMs},
    {"--leak-every", &RunOptions::leakEvery},
    {"--child-rss-mb", &RunOptions::childRssMb},
};

const char* const countOptions_c[] = {"--images", "--sounds", "--recordings", "--fonts",
                                      "--strings"};

bool SetOption(const std::string& name_p, const std::string& value_p, RunOptions& options_p)
{
    std::uint64_t number_l = std::strtoull(value_p.c_str(), nullptr, 10);
    if (name_p == "--seeds" || name_p == "--findings")
    {
        (name_p == "--seeds" ? options_p.seeds : options_p.findings) = value_p;
        return true;
    }
    for (int index_l = 0; index_l < 5; ++index_l)
    {
        if (name_p == countOptions_c[index_l])
        {
            options_p.counts[index_l] = number_l;
            return true;
        }
    }
    for (const NumberOption& option_l : numberOptions_c)
    {
        if (name_p == option_l.name)
        {
            options_p.*option_l.value = number_l;
            return true;
        }
    }
    return false;
}

// Reads the arguments as name and value pairs. With "--seeds s --findings f" argc_p is 5, and a
// full set of pairs always makes it odd. A name left without its value makes it even: the loop
// skips that name and the last line refuses the command.
bool ParseOptions(int argc_p, char** argv_p, RunOptions& options_p)
{
    // Half the hardware threads, so 8 give 4 jobs. The library may report 0 when it can't tell,
    // which becomes 1. Set before the loop so that --jobs can override it.
    options_p.jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int index_l = 1; index_l + 1 < argc_p; index_l += 2)
    {
        if (!SetOption(argv_p[index_l], argv_p[index_l + 1], options_p))
        {
            return false;
        }
    }
    // Zero, which unreadable text also becomes, is raised to one for these three; the other
    // numbers stay as given.
    options_p.jobs = std::max<std::uint64_t>(1, options_p.jobs);
    options_p.batch = std::max<std::uint64_t>(1, options_p.batch);
    options_p.leakEvery = std::max<std::uint64_t>(1, options_p.leakEvery);
    return argc_p % 2 == 1 && !options_p.seeds.empty() && !options_p.findings.empty();
}

// Saves the input behind each finding. A finding holds only loader, index and kind, so the bytes
// are made again from the run's seed; this works only while Case gives the same bytes for the same
// three arguments.
void WriteFindings(const RunTally& tally_p, const SeedSet& seeds_p, const RunOptions& options_p)
{
    for (const Finding& finding_l : tally_p.Findings())
    {
        std::string bytes_l = seeds_p.Case(finding_l.loader, finding_l.index, options_p.seed);
        std::filesystem::path seed_l = seeds_p.SeedOf(finding_l.loader, finding_l.index).name;
        // A hang at index 42 made from tile.png is named hang-42-tile plus the extension. The kind
        // is part of the name so that one case with two findings, such as hang and memory, gets
        // two files.
        std::string file_l = options_p.findings + "/" + SeedSet::NameOf(finding_l.loader) + "/" +
                             finding_l.what + "-" + std::to_string(finding_l.index) + "-" +
                             seed_l.stem().string() +
                             SeedSet::ExtensionOf(finding_l.loader, bytes_l);
        std::ofstream(file_l, std::ios::binary) << bytes_l;
    }
}
} // namespace

int main(int argc_p, char** argv_p)
{
    RunOptions options_l;
    if (!ParseOptions(argc_p, argv_p, options_l))
    {
        std::fprintf(stderr,
                     "usage: %s --seeds DIR --findings DIR [--images N] [--sounds N] "
                     "[--recordings N] [--fonts N] [--strings N] [--seed N] [--jobs N] [--batch N] "
                     "[--hang-ms N] "
                     "[--kill-ms N] [--leak-every N] [--child-rss-mb N]\n",
                     argv_p[0]);
        return 2;
    }
    SeedSet seeds_l;
    std::string error_l;
    if (!seeds_l.Read(options_l.seeds, error_l))
    {
        std::fprintf(stderr, "mutation run: %s\n", error_l.c_str());
        return 2;
    }
    std::filesystem::remove_all(options_l.findings);
    for (const char* folder_l : {"logs", "textures", "sounds", "recordings", "fonts", "strings"})
    {
        std::filesystem::create_directories(std::filesystem::path(options_l.findings) / folder_l);
    }
    auto start_l = std::chrono::steady_clock::now();
    BatchRunner runner_l(options_l, seeds_l);
    runner_l.Go();
    const RunTally& tally_l = runner_l.Tally();
    WriteFindings(tally_l, seeds_l, options_l);
    double seconds_l =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_l).count();
    std::printf(
        "\nMutation run: seed %llu, %zu seed files (digest %08X), %llu images, %llu sounds, "
        "%llu recordings, %llu fonts, %llu strings, %llu jobs, %.0f s\n\n",
        (unsigned long long)options_l.seed,
        seeds_l.Of(Loader::Textures).size() + seeds_l.Of(Loader::Sounds).size() +
            seeds_l.Of(Loader::Recordings).size() + seeds_l.Of(Loader::Fonts).size() +
            seeds_l.Of(Loader::Strings).size(),
        seeds_l.Digest(), (unsigned long long)options_l.counts[0],
        (unsigned long long)options_l.counts[1], (unsigned long long)options_l.counts[2],
        (unsigned long long)options_l.counts[3], (unsigned long long)options_l.counts[4],
        (unsigned long long)options_l.jobs, seconds_l);
    tally_l.Print(stdout);
    std::printf("\nLimits: a load over %llu ms counts as a hang (its child is ended past %llu ms "
                "or %llu MiB resident); peak heap above twice the RGBA texels, 16-bit samples or "
                "file, plus 64 MiB, is over memory.\n",
                (unsigned long long)options_l.hangMs, (unsigned long long)options_l.killMs,
                (unsigned long long)options_l.childRssMb);
    bool clean_l = tally_l.Clean();
    std::printf("%s: %zu findings in %s\n", clean_l ? "clean" : "VIOLATIONS",
                tally_l.Findings().size(), options_l.findings.c_str());
    return clean_l ? 0 : 1;
}
