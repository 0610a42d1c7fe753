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
    // The pair holds F(k) and F(k+1), where k is the number formed by the index bits read so far.
    // Index 10, binary 1010, takes k through 1, 2, 5 and 10; leading zero bits leave the pair at 0
    // and 1.
    std::uint32_t f_l = 0;
    std::uint32_t next_l = 1;
    for (int bit_l = 30; bit_l >= 0; --bit_l)
    {
        // Both products need the old pair, so they are computed before either variable is
        // overwritten. Unsigned arithmetic wraps, which gives the reduction modulo 2^32 for free.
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
    // 16777215 is 2^24 - 1, and its square needs 48 significant bits: a double holds it, a float
    // product would round.
    EXPECT_EQ(SquareANumber(16777215.0f), 16777215.0 * 16777215.0);
}

TEST(MathQRVTest, DistanceIgnoresDepth)
{
    PointQRV origin_l{0.0f, 0.0f, 0.0f};
    PointQRV far_l{3.0f, 4.0f, 100.0f};
    EXPECT_EQ(Distance(origin_l, far_l), 5.0);
    EXPECT_EQ(Distance(far_l, origin_l), 5.0);
    // The overload for constants and temporaries gives the same figure.
    const PointQRV constOrigin_l{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Distance(constOrigin_l, PointQRV{3.0f, 4.0f, -1.0f}), 5.0);
}

TEST(MathQRVTest, AngleFactorsAreBasedOn3Point141592)
{
    EXPECT_EQ(ConvertDegreesToRadians(180.0f), 3.141592f);
    EXPECT_NE(ConvertDegreesToRadians(180.0f), static_cast<float>(M_PI));
    EXPECT_EQ(ConvertDegreesToRadians(1.0f), static_cast<float>(0.01745328888888889));

    float degrees_l = ConvertRadiansToDegrees(static_cast<float>(M_PI));
    EXPECT_GT(degrees_l, 180.0f);
    // Neighbouring floats near 180 are about 1.5e-5 apart, so this tolerance admits no
    // neighbouring value.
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
RectangleQRV Box(float left_p, float top_p, float right_p, float bottom_p, float depth_p = 0.0f)
{
    return RectangleQRV{{left_p, top_p, depth_p}, {right_p, bottom_p, depth_p}};
}

struct OverlapCase
{
    const char* name;
    RectangleQRV a;
    RectangleQRV b;
    bool overlap;
    RectangleQRV shared;
};

void PrintTo(const OverlapCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class RectangleOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

void ExpectRectangle(const RectangleQRV& actual_p, const RectangleQRV& expected_p)
{
    EXPECT_EQ(actual_p.topLeft_m.xCor_m, expected_p.topLeft_m.xCor_m);
    EXPECT_EQ(actual_p.topLeft_m.yCor_m, expected_p.topLeft_m.yCor_m);
    EXPECT_EQ(actual_p.topLeft_m.zCor_m, expected_p.topLeft_m.zCor_m);
    EXPECT_EQ(actual_p.lowerRight_m.xCor_m, expected_p.lowerRight_m.xCor_m);
    EXPECT_EQ(actual_p.lowerRight_m.yCor_m, expected_p.lowerRight_m.yCor_m);
}

// Both orders of the pair give the same answer; the shared part keeps the first one's depth.
TEST_P(RectangleOverlapTest, OverlapAndSharedPartAgreeInBothOrders)
{
    const OverlapCase& case_l = GetParam();
    EXPECT_EQ(MathQRV::RectanglesOverlap(case_l.a, case_l.b), case_l.overlap);
    EXPECT_EQ(MathQRV::RectanglesOverlap(case_l.b, case_l.a), case_l.overlap);
    ExpectRectangle(MathQRV::RectangleIntersection(case_l.a, case_l.b), case_l.shared);
    RectangleQRV swapped_l = MathQRV::RectangleIntersection(case_l.b, case_l.a);
    swapped_l.topLeft_m.zCor_m = case_l.shared.topLeft_m.zCor_m;
    ExpectRectangle(swapped_l, case_l.shared);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RectangleOverlapTest,
    ::testing::Values(
        OverlapCase{"crossing", Box(0, 0, 10, 10, -0.5f), Box(5, 6, 20, 20), true,
                    Box(5, 6, 10, 10, -0.5f)},
        OverlapCase{"inside", Box(0, 0, 100, 50), Box(10, 10, 20, 20), true, Box(10, 10, 20, 20)},
        OverlapCase{"touchingEdge", Box(0, 0, 10, 10), Box(10, 0, 20, 10), false, RectangleQRV{}},
        OverlapCase{"touchingCorner", Box(0, 0, 10, 10), Box(10, 10, 20, 20), false,
                    RectangleQRV{}},
        OverlapCase{"apartInYOnly", Box(0, 0, 10, 10), Box(2, 30, 8, 40), false, RectangleQRV{}},
        OverlapCase{"cornersGivenBackwards", Box(10, 10, 0, 0), Box(8, 2, 12, 4), true,
                    Box(8, 2, 10, 4)},
        OverlapCase{"noWidth", Box(5, 0, 5, 10), Box(0, 0, 10, 10), false, RectangleQRV{}},
        OverlapCase{"negativeCoordinates", Box(-20, -20, -5, -5), Box(-10, -30, 0, -15), true,
                    Box(-10, -20, -5, -15)}),
    [](const ::testing::TestParamInfo<OverlapCase>& info_p) { return info_p.param.name; });

TEST(MathQRVTest, PointInRectangleTakesTheTopLeftEdgesButNotTheLowerRightOnes)
{
    const RectangleQRV box_l = Box(10, 10, 110, 60);
    EXPECT_TRUE(MathQRV::PointInRectangle(PointQRV{10, 10, 0}, box_l));
    EXPECT_TRUE(MathQRV::PointInRectangle(PointQRV{109.5f, 59.5f, -1}, box_l));
    EXPECT_FALSE(MathQRV::PointInRectangle(PointQRV{110, 30, 0}, box_l));
    EXPECT_FALSE(MathQRV::PointInRectangle(PointQRV{50, 60, 0}, box_l));
    EXPECT_FALSE(MathQRV::PointInRectangle(PointQRV{9.9f, 30, 0}, box_l));
    EXPECT_TRUE(MathQRV::PointInRectangle(PointQRV{50, 30, 0}, Box(110, 60, 10, 10)));
}

TEST(MathQRVTest, CirclesOverlapWhenTheirCentresAreNoFartherThanTheRadiiTogether)
{
    // 3-4-5: at a distance of exactly 5 the circles touch, which counts.
    EXPECT_TRUE(MathQRV::CirclesOverlap(PointQRV{0, 0, 0}, 2, PointQRV{3, 4, 0}, 3));
    EXPECT_FALSE(MathQRV::CirclesOverlap(PointQRV{0, 0, 0}, 2, PointQRV{3, 4, 0}, 2.99f));
    // The depth takes no part.
    EXPECT_TRUE(MathQRV::CirclesOverlap(PointQRV{0, 0, -1}, 1, PointQRV{0, 0, 0}, 1));
    // Far from the origin the answer is still exact.
    EXPECT_FALSE(MathQRV::CirclesOverlap(PointQRV{1e7f, 0, 0}, 1, PointQRV{1e7f + 3, 0, 0}, 1));
    EXPECT_TRUE(MathQRV::CirclesOverlap(PointQRV{1e7f, 0, 0}, 1, PointQRV{1e7f + 2, 0, 0}, 1));
}
} // namespace
