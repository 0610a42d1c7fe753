#include "UniqueNumber.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The source is one per process; each test runs in a process of its own under ctest, and this
// file keeps to one test so that the order of numbers is the fresh source's.
TEST(UniqueNumberTest, HandsOutFibonacciNumbersFromIndexTwoUntilTheyWrap)
{
    UniqueNumber* source_l = UniqueNumber::uniqueNumber_i();
    EXPECT_EQ(UniqueNumber::uniqueNumber_i(), source_l);

    std::vector<float> numbers_l;
    for (int call_l = 0; call_l < 48; ++call_l)
    {
        numbers_l.push_back(source_l->GetANumber());
    }
    EXPECT_EQ(numbers_l[0], 1.0f);
    EXPECT_EQ(numbers_l[1], 2.0f);
    EXPECT_EQ(numbers_l[2], 3.0f);
    EXPECT_EQ(numbers_l[3], 5.0f);
    EXPECT_EQ(numbers_l[4], 8.0f);
    for (int index_l = 1; index_l < 46; ++index_l)
    {
        EXPECT_LT(numbers_l[index_l - 1], numbers_l[index_l]) << "call " << index_l + 1;
    }
    // Call 36 hands out F(37) = 24157817, which is odd and above 2^24: it rounds to an even float.
    EXPECT_EQ(numbers_l[35], 24157816.0f);
    // Call 47 hands out F(48) reduced modulo 2^32, smaller than call 46's F(47).
    EXPECT_LT(numbers_l[46], numbers_l[45]);
}
} // namespace
