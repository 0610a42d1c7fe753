#include "GeneralPurposeFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace
{
// More than any machine can give, kept out of the compiler's sight so the request is real.
volatile std::size_t impossibleSize_s = std::numeric_limits<std::size_t>::max() / 2;
// Where the blocks go, so that the compiler cannot drop a request as unused.
void* volatile keptBlock_s = nullptr;

struct TostringCase
{
    int value;
    const char* text;
};

void PrintTo(const TostringCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.value;
}

class TostringTest : public ::testing::TestWithParam<TostringCase>
{
};

TEST_P(TostringTest, FormatsIntegersAndGivesNothingForZero)
{
    EXPECT_EQ(tostring(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Integers, TostringTest,
                         ::testing::Values(TostringCase{0, ""}, TostringCase{42, "42"},
                                           TostringCase{-7, "-7"},
                                           TostringCase{INT_MAX, "2147483647"},
                                           TostringCase{INT_MIN, "-2147483648"}));

// Runs the request and returns what it threw: the text when it is a C string, or a marker.
template <typename Request> std::string WhatIsThrownBy(Request request_p)
{
    try
    {
        try
        {
            request_p();
        }
        catch (const std::bad_alloc&)
        {
            return "<bad_alloc>";
        }
    }
    catch (const char* text_l)
    {
        return std::string("const char*: ") + text_l;
    }
    catch (...)
    {
        return "<other>";
    }
    return "<nothing>";
}

TEST(GeneralPurposeFunctionsTest, FailedAllocationThrowsTheTextNotBadAlloc)
{
    EXPECT_EQ(WhatIsThrownBy([] {
                  keptBlock_s = ::operator new(impossibleSize_s);
                  ::operator delete(keptBlock_s);
              }),
              "const char*: allocation failure");
}

TEST(GeneralPurposeFunctionsTest, ArrayAndLibraryAllocationsFailTheSameWay)
{
    EXPECT_EQ(WhatIsThrownBy([] {
                  keptBlock_s = new char[impossibleSize_s];
                  delete[] static_cast<char*>(keptBlock_s);
              }),
              "const char*: allocation failure");
    EXPECT_EQ(WhatIsThrownBy([] {
                  std::allocator<char> allocator_l;
                  keptBlock_s = allocator_l.allocate(impossibleSize_s);
                  allocator_l.deallocate(static_cast<char*>(keptBlock_s), 1);
              }),
              "const char*: allocation failure");
}

TEST(GeneralPurposeFunctionsTest, DeletingNullDoesNothing)
{
    ::operator delete(nullptr);
    int* nothing_l = nullptr;
    delete nothing_l;
    delete[] nothing_l;
}

// Under the address sanitizer a mismatch of new and free is reported, so these pass only when
// the operators really are malloc and free. The mismatch is the point here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
TEST(GeneralPurposeFunctionsTest, BlocksAreMallocBlocksWhoeverAllocates)
{
    void* fromNew_l = ::operator new(64);
    ASSERT_NE(fromNew_l, nullptr);
    std::free(fromNew_l);

    void* fromMalloc_l = std::malloc(64);
    ASSERT_NE(fromMalloc_l, nullptr);
    ::operator delete(fromMalloc_l);

    std::allocator<long> allocator_l;
    long* fromLibrary_l = allocator_l.allocate(8);
    std::free(fromLibrary_l);

    char* array_l = new char[16];
    std::free(array_l);
}
TEST(GeneralPurposeFunctionsTest, NothrowRequestGivesNullOnFailure)
{
    EXPECT_EQ(::operator new(impossibleSize_s, std::nothrow), nullptr);
    void* block_l = ::operator new(16, std::nothrow);
    ASSERT_NE(block_l, nullptr);
    std::free(block_l);
}

#pragma GCC diagnostic pop

TEST(GeneralPurposeFunctionsTest, ZeroByteRequestGivesADistinctBlock)
{
    void* first_l = ::operator new(0);
    void* second_l = ::operator new(0);
    EXPECT_NE(first_l, nullptr);
    EXPECT_NE(first_l, second_l);
    ::operator delete(first_l);
    ::operator delete(second_l);
}
} // namespace
