// googletest and Google Benchmark, built for Windows, link and run under Wine.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

void Concatenate(benchmark::State& state_p)
{
    for (auto _ : state_p)
    {
        std::string text_l = "a";
        benchmark::DoNotOptimize(text_l += "b");
    }
}
BENCHMARK(Concatenate)->Iterations(10);

} // namespace

TEST(WindowsDeps, TestsAndBenchmarksRun)
{
    EXPECT_EQ(1 + 1, 2);
    EXPECT_EQ(benchmark::RunSpecifiedBenchmarks(), 1u);
}
