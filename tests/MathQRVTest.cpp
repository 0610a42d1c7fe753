/*
 * Checks the maths helpers against exact expected values, so a change in rounding, wrapping or the
 * constant used for pi shows up as a failure. The Fibonacci cases get their reference from a
 * second algorithm, which makes the largest index affordable, and that reference is itself
 * compared with the function under test on smaller indices. The remaining tests feed hand-picked
 * numbers whose results reveal which precision, coordinates and constant were used.
 */
#include "MathQRV.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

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
    // The offset is (3, -4), so the distance is 5; its direction and the centre's position must
    // not show in the results.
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
} // namespace
