#include "MathQRV.h"
#include "RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

namespace
{
// The Fibonacci number of the index modulo 2^32, by doubling rather than by stepping:
// F(2k) = F(k)(2F(k+1) - F(k)), F(2k+1) = F(k)^2 + F(k+1)^2.
double FibonacciByDoubling(int index_p)
{
    std::uint32_t f_l = 0;
    std::uint32_t next_l = 1;
    for (int bit_l = 30; bit_l >= 0; --bit_l)
    {
        std::uint32_t even_l = f_l * (2u * next_l - f_l);
        std::uint32_t odd_l = f_l * f_l + next_l * next_l;
        f_l = even_l;
        next_l = odd_l;
        if ((index_p >> bit_l) & 1)
        {
            f_l = odd_l;
            next_l = even_l + odd_l;
        }
    }
    return static_cast<double>(f_l);
}

struct FibonacciCase
{
    int index;
    double expected;
};

void PrintTo(const FibonacciCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.index;
}

class FibonacciTest : public ::testing::TestWithParam<FibonacciCase>
{
};

TEST_P(FibonacciTest, GivesTheNumberInWrapping32BitArithmetic)
{
    EXPECT_EQ(Fibonacci(GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Indices, FibonacciTest,
                         ::testing::Values(FibonacciCase{0, 0.0}, FibonacciCase{1, 1.0},
                                           FibonacciCase{2, 1.0}, FibonacciCase{10, 55.0},
                                           FibonacciCase{47, 2971215073.0},
                                           // F(48) = 4807526976, reduced modulo 2^32.
                                           FibonacciCase{48, 4807526976.0 - 4294967296.0},
                                           FibonacciCase{-5, 0.0},
                                           // The last index: the counter must not overflow.
                                           FibonacciCase{INT_MAX, FibonacciByDoubling(INT_MAX)}));

TEST(FibonacciByDoublingTest, AgreesWithTheStepsOnSmallAndWrappedIndices)
{
    for (int index_l : {0, 1, 2, 10, 47, 48, 1000, 100000})
    {
        EXPECT_EQ(FibonacciByDoubling(index_l), Fibonacci(index_l)) << "index " << index_l;
    }
}

TEST(MathQRVTest, SquareIsExactInDouble)
{
    EXPECT_EQ(SquareANumber(-3.0f), 9.0);
    EXPECT_EQ(SquareANumber(16777215.0f), 16777215.0 * 16777215.0);
}

TEST(MathQRVTest, DistanceIgnoresDepth)
{
    PointQRV origin_l{0.0f, 0.0f, 0.0f};
    PointQRV far_l{3.0f, 4.0f, 100.0f};
    EXPECT_EQ(Distance(origin_l, far_l), 5.0);
    EXPECT_EQ(Distance(far_l, origin_l), 5.0);
}

TEST(MathQRVTest, AngleFactorsAreBasedOn3Point141592)
{
    EXPECT_EQ(ConvertDegreesToRadians(180.0f), 3.141592f);
    EXPECT_NE(ConvertDegreesToRadians(180.0f), static_cast<float>(M_PI));
    EXPECT_EQ(ConvertDegreesToRadians(1.0f), static_cast<float>(0.01745328888888889));

    float degrees_l = ConvertRadiansToDegrees(static_cast<float>(M_PI));
    EXPECT_GT(degrees_l, 180.0f);
    EXPECT_NEAR(degrees_l, 180.0f + 5e-5f, 1e-5f);
    EXPECT_EQ(ConvertRadiansToDegrees(1.0f), static_cast<float>(57.29579143313326));
}

TEST(MathQRVTest, RotateAPointUsesOnlyTheDistanceAndStartsAtTheOrigin)
{
    PointQRV centre_l{100.0f, 200.0f, 0.0f};
    PointQRV point_l{103.0f, 196.0f, 0.0f};

    PointQRV atZero_l = RotateAPoint(0.0f, centre_l, point_l);
    EXPECT_EQ(atZero_l.xCor_m, 5.0f);
    EXPECT_EQ(atZero_l.yCor_m, 0.0f);
    EXPECT_EQ(atZero_l.zCor_m, 0.0f);

    PointQRV atNinety_l = RotateAPoint(90.0f, centre_l, point_l);
    EXPECT_EQ(atNinety_l.yCor_m, 5.0f);
    // Not zero: a quarter turn is 1.570796 radians here, a little short of pi / 2.
    EXPECT_GT(atNinety_l.xCor_m, 1.0e-6f);
    EXPECT_LT(atNinety_l.xCor_m, 2.0e-6f);
}
TEST(MathQRVTest, RandomIsInTheUnitIntervalAndEvenlySpread)
{
    RandomGenerator::Reseed(1);
    const int draws_l = 100000;
    int bins_l[10] = {};
    double sum_l = 0.0;
    for (int draw_l = 0; draw_l < draws_l; ++draw_l)
    {
        const float value_l = MathQRV::Random();
        ASSERT_GE(value_l, 0.0f);
        ASSERT_LT(value_l, 1.0f);
        ++bins_l[static_cast<int>(value_l * 10.0f)];
        sum_l += value_l;
    }
    for (int bin_l = 0; bin_l < 10; ++bin_l)
    {
        EXPECT_NEAR(bins_l[bin_l], draws_l / 10, draws_l / 200) << "tenth " << bin_l;
    }
    EXPECT_NEAR(sum_l / draws_l, 0.5, 0.01);
}

// What a replay relies on: the seed alone gives the numbers, whatever was drawn before.
TEST(MathQRVTest, ASeedGivesOneSequence)
{
    auto draw_l = [] {
        std::vector<double> values_l;
        for (int draw_l = 0; draw_l < 500; ++draw_l)
        {
            values_l.push_back(MathQRV::Random());
            values_l.push_back(MathQRV::RandomInt(-1000, 1000));
        }
        return values_l;
    };
    RandomGenerator::Reseed(42);
    const std::vector<double> first_l = draw_l();
    EXPECT_EQ(RandomGenerator::Seed(), 42u);
    draw_l();
    RandomGenerator::Reseed(42);
    EXPECT_EQ(draw_l(), first_l);
    RandomGenerator::Reseed(43);
    EXPECT_NE(draw_l(), first_l);
    EXPECT_EQ(RandomGenerator::Seed(), RandomGenerator::Seed());
}

struct RandomIntCase
{
    const char* name;
    int lo;
    int hi;
};

void PrintTo(const RandomIntCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class RandomIntTest : public ::testing::TestWithParam<RandomIntCase>
{
};

TEST_P(RandomIntTest, StaysWithinItsBoundsAndGivesEachAsOften)
{
    RandomGenerator::Reseed(7);
    const std::int64_t lo_l = std::min(GetParam().lo, GetParam().hi);
    const std::int64_t hi_l = std::max(GetParam().lo, GetParam().hi);
    const int values_l = static_cast<int>(hi_l - lo_l + 1);
    const int draws_l = 6000 * values_l;
    std::vector<int> counts_l(static_cast<std::size_t>(values_l));
    for (int draw_l = 0; draw_l < draws_l; ++draw_l)
    {
        const std::int64_t value_l = MathQRV::RandomInt(GetParam().lo, GetParam().hi);
        ASSERT_GE(value_l, lo_l);
        ASSERT_LE(value_l, hi_l);
        ++counts_l[static_cast<std::size_t>(value_l - lo_l)];
    }
    for (int value_l = 0; value_l < values_l; ++value_l)
    {
        EXPECT_NEAR(counts_l[static_cast<std::size_t>(value_l)], 6000, 600)
            << "value " << lo_l + value_l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RandomIntTest,
    ::testing::Values(RandomIntCase{"die", 1, 6}, RandomIntCase{"boundsSwapped", 6, 1},
                      RandomIntCase{"oneValue", 5, 5}, RandomIntCase{"acrossZero", -3, 3},
                      RandomIntCase{"atTheBottom", INT_MIN, INT_MIN + 2},
                      RandomIntCase{"atTheTop", INT_MAX - 2, INT_MAX}),
    [](const ::testing::TestParamInfo<RandomIntCase>& info_p) { return info_p.param.name; });

TEST(MathQRVTest, RandomIntOverEveryIntGivesBothSigns)
{
    RandomGenerator::Reseed(9);
    std::set<int> seen_l;
    int negative_l = 0;
    for (int draw_l = 0; draw_l < 1000; ++draw_l)
    {
        const int value_l = MathQRV::RandomInt(INT_MIN, INT_MAX);
        seen_l.insert(value_l);
        negative_l += value_l < 0 ? 1 : 0;
    }
    EXPECT_GT(seen_l.size(), 990u);
    EXPECT_NEAR(negative_l, 500, 100);
}
} // namespace
