#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/io/Random.h"

namespace {

std::vector<int> Draw(engine::Random& random, int count, int minInclusive, int maxExclusive) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Range(minInclusive, maxExclusive));
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    engine::Random first(77);
    engine::Random second(77);
    engine::Random other(78);
    const std::vector<int> sequence = Draw(first, 1000, -50, 50);
    EXPECT_EQ(Draw(second, 1000, -50, 50), sequence);
    EXPECT_NE(Draw(other, 1000, -50, 50), sequence);
    first.Seed(77);
    EXPECT_EQ(Draw(first, 1000, -50, 50), sequence);
}

// The published first outputs of SplitMix64 from seed 0. A range of 2^30 divides 2^64, so each draw
// is the low 30 bits of one output: the sequence is the generator's own, not the library's.
TEST(RandomTest, FollowsSplitMix64) {
    const uint64_t published[] = {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL};
    engine::Random random(0);
    for (uint64_t output : published) {
        EXPECT_EQ(random.Range(0, 1 << 30), static_cast<int>(output & ((1u << 30) - 1)));
    }
}

// Every value of a small range comes up about equally often. The seed is fixed, so the bound
// (six standard deviations above the chi-square mean) is a check of the method, not of luck.
TEST(RandomTest, SmallRangesAreUniform) {
    struct Case {
        int minInclusive;
        int maxExclusive;
    };
    for (Case range : {Case{0, 2}, Case{0, 10}, Case{-7, 6}, Case{1000, 1037}}) {
        SCOPED_TRACE(std::to_string(range.minInclusive) + ".." + std::to_string(range.maxExclusive));
        engine::Random random(12345);
        const int span = range.maxExclusive - range.minInclusive;
        const int draws = 2000 * span;
        std::map<int, int> counts;
        for (int value : Draw(random, draws, range.minInclusive, range.maxExclusive)) ++counts[value];
        ASSERT_EQ(counts.size(), static_cast<size_t>(span));
        EXPECT_EQ(counts.begin()->first, range.minInclusive);
        EXPECT_EQ(counts.rbegin()->first, range.maxExclusive - 1);
        const double expected = static_cast<double>(draws) / span;
        double chiSquare = 0;
        for (const auto& [value, count] : counts)
            chiSquare += (count - expected) * (count - expected) / expected;
        const double freedom = span - 1;
        EXPECT_LT(chiSquare, freedom + 6 * std::sqrt(2 * freedom));
    }
}

TEST(RandomTest, WholeIntRangeStaysInBounds) {
    engine::Random random(9);
    int negatives = 0;
    for (int value : Draw(random, 10000, INT_MIN, INT_MAX)) {
        ASSERT_LT(value, INT_MAX);
        negatives += value < 0;
    }
    EXPECT_GT(negatives, 4500);
    EXPECT_LT(negatives, 5500);
    for (int value : Draw(random, 100, INT_MAX - 1, INT_MAX)) ASSERT_EQ(value, INT_MAX - 1);
}

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    engine::Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -5), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.Range(-1, -1), -1);
}

}  // namespace
