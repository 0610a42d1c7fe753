// What refusing text no line can hold costs, with no window: LoadText of text far past the
// limits (128 MiB of 'a', a letter with a million accents) and of text refused at a limit
// within them, each the median of its runs and the most heap it held above what was held
// before; and what loading the default font costs now that it is tried on text first. The
// heap is counted by this program's own malloc family, which every library in it calls.
#include "FontQRV.h"
#include "TextureQRV.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

extern "C"
{
    void* __libc_malloc(size_t size_p);
    void* __libc_calloc(size_t count_p, size_t size_p);
    void* __libc_realloc(void* block_p, size_t size_p);
    void __libc_free(void* block_p);
}

namespace
{
std::atomic<long long> live_s{0};
std::atomic<long long> peak_s{0};

void Took(void* block_p)
{
    if (block_p != nullptr)
    {
        long long now_l = live_s += static_cast<long long>(malloc_usable_size(block_p));
        long long peak_l = peak_s.load();
        while (now_l > peak_l && !peak_s.compare_exchange_weak(peak_l, now_l))
        {
        }
    }
}

void Gave(void* block_p)
{
    if (block_p != nullptr)
    {
        live_s -= static_cast<long long>(malloc_usable_size(block_p));
    }
}
} // namespace

extern "C" void* malloc(size_t size_p)
{
    void* block_l = __libc_malloc(size_p);
    Took(block_l);
    return block_l;
}

extern "C" void* calloc(size_t count_p, size_t size_p)
{
    void* block_l = __libc_calloc(count_p, size_p);
    Took(block_l);
    return block_l;
}

extern "C" void* realloc(void* block_p, size_t size_p)
{
    Gave(block_p);
    void* block_l = __libc_realloc(block_p, size_p);
    Took(block_l != nullptr ? block_l : block_p);
    return block_l;
}

extern "C" void free(void* block_p)
{
    Gave(block_p);
    __libc_free(block_p);
}

namespace
{
std::string Repeated(const std::string& text_p, std::size_t times_p)
{
    std::string repeated_l;
    repeated_l.reserve(text_p.size() * times_p);
    for (std::size_t time_l = 0; time_l < times_p; ++time_l)
    {
        repeated_l += text_p;
    }
    return repeated_l;
}

struct Figures
{
    double medianMicroseconds;
    double mostMicroseconds;
    long long peakBytes;
};

template <typename Run> Figures Measure(int runs_p, Run run_p)
{
    std::vector<double> times_l;
    long long peak_l = 0;
    for (int time_l = 0; time_l < runs_p; ++time_l)
    {
        long long before_l = live_s.load();
        peak_s = before_l;
        auto start_l = std::chrono::steady_clock::now();
        run_p();
        times_l.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_l)
                .count());
        peak_l = std::max(peak_l, peak_s.load() - before_l);
    }
    std::sort(times_l.begin(), times_l.end());
    return Figures{times_l[times_l.size() / 2], times_l.back(), peak_l};
}
} // namespace

int main()
{
    FontQRV font_l;
    Figures fontFigures_l = Measure(20, [&] { font_l.LoadDefaultFont(24); });
    if (!font_l.FontLoaded())
    {
        std::fprintf(stderr, "the default font does not load: %s\n", font_l.GetLoadError().c_str());
        return 1;
    }
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases_l[] = {
        {"128 MiB of 'a' (past the byte limit)", std::string(std::size_t(128) << 20, 'a')},
        {"'a' + 1,000,000 U+0301 (byte limit)", "a" + Repeated("\u0301", 1000000)},
        {"'a' + 140,000 U+0301 (9th mark)", "a" + Repeated("\u0301", 140000)},
        {"73,729 'a' (code point limit)",
         std::string(TextureQRV::largestTextCodePoints_c + 1, 'a')},
        {"98,304 U+20AC, 294,912 bytes (code points)", Repeated("\u20AC", 98304)},
    };
    std::printf("%-46s %12s %12s %14s %s\n", "LoadText refused", "median us", "most us",
                "peak heap B", "reason");
    for (const Case& case_l : cases_l)
    {
        TextureQRV texture_l;
        bool taken_l = false;
        Figures figures_l =
            Measure(21, [&] { taken_l = texture_l.LoadText(&font_l, case_l.text); });
        std::printf("%-46s %12.1f %12.1f %14lld %s\n", case_l.name, figures_l.medianMicroseconds,
                    figures_l.mostMicroseconds, figures_l.peakBytes,
                    taken_l ? "TAKEN" : texture_l.GetLoadError().c_str());
    }
    std::printf("\nLoadDefaultFont(24), tried on printable ASCII: median %.0f us, most %.0f us\n",
                fontFigures_l.medianMicroseconds, fontFigures_l.mostMicroseconds);
    return 0;
}
