/*
 * Tests the per-thread random source. It works by a linear congruential step, and each raw output
 * shows 15 bits of the state. A draw uses one raw output, or two for ranges wider than one output
 * covers, to give a value within normalised bounds. Most cases run through onFreshThread, so the
 * expected numbers follow from state 1 and draws on other threads cannot disturb them.
 * seedBehindNextOutputs undoes the step to recover the state a seeding produced. Tests that
 * install a tick source put the default back with setTickSource({}) before they end.
 */
#include "text/random.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "text/random_raw.h"

namespace nalvic {
namespace {

// Runs `body` on a new thread, whose generator starts at state 1.
template <typename Body>
void onFreshThread(Body body) {
    // Joining before returning means every EXPECT in body has run, and its failures are recorded,
    // before the caller goes on.
    std::thread(body).join();
}

// A range of exactly 32768 values spends one output and adds 0, so this gives the raw 15-bit
// output unchanged.
int32_t raw() { return randomInRange(0, 32767); }

// The state a seeding left behind, worked out from the next three raw
// outputs: each output shows 15 bits of the state after a step, so only the
// top bit and the low 16 bits are searched.
uint32_t seedBehindNextOutputs() {
    // r1 is bits 16 to 30 of the state after the first step, so only bit 31 and bits 0 to 15 are
    // unknown: 2 * 65536 candidates.
    const uint32_t r1 = static_cast<uint32_t>(raw());
    const uint32_t r2 = static_cast<uint32_t>(raw());
    const uint32_t r3 = static_cast<uint32_t>(raw());
    const auto step = [](uint32_t s) { return s * 214013u + 2531011u; };
    const auto output = [](uint32_t s) { return (s >> 16) & 0x7FFFu; };
    // 214013 is odd, so it is its own inverse modulo 8. Each iteration doubles the correct low
    // bits (3, 6, 12, 24, 48), so five cover all 32.
    uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    for (uint32_t top = 0; top < 2; ++top) {
        for (uint32_t low = 0; low < 0x10000u; ++low) {
            const uint32_t first = (top << 31) | (r1 << 16) | low;
            // Two further outputs single out the candidate, and undoing one step from it gives the
            // state before the first draw.
            if (output(step(first)) == r2 && output(step(step(first))) == r3)
                return (first - 2531011u) * inverse;
        }
    }
    ADD_FAILURE() << "no state gives the outputs " << r1 << ", " << r2 << ", " << r3;
    return 0;
}

TEST(RandomSource, FreshThreadStartsAtStateOne) {
    onFreshThread([] {
        std::vector<int32_t> firstOutputs;
        for (int i = 0; i < 5; ++i) firstOutputs.push_back(raw());
        // From state 1 the first step gives 214013 + 2531011 = 2745024, and 2745024 >> 16 is 41.
        EXPECT_EQ(firstOutputs, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
    });
}

TEST(RandomSource, RangeIsLowPlusRawModuloSize) {
    onFreshThread([] {
        EXPECT_EQ(randomInRange(1, 4), 2);  // 1 + 41 mod 4
        EXPECT_EQ(randomInRange(1, 3), 3);  // 1 + 18467 mod 3
    });
}

// A range of more than 32768 values draws from two raw outputs, the first
// the higher, so that values far above 32767 come out. Up to 32768 values,
// one output is all a draw spends.
TEST(RandomSource, WideRangesCombineTwoRawOutputs) {
    onFreshThread([] {
        EXPECT_EQ(randomInRange(1, 100000), 1 + (41 * 32768 + 18467) % 100000);
        EXPECT_EQ(randomInRange(0, 32767), 6334);
        EXPECT_EQ(randomInRange(5, 32768 + 5), 5 + (26500 * 32768 + 19169) % 32769);
    });
    onFreshThread([] {
        // With no bounds the range holds all 2^31 non-negative values. Two outputs combine to at
        // most 2^30 - 1, so the remainder is the combination itself.
        EXPECT_EQ(randomInRange(), 41 * 32768 + 18467);                       // 0 .. 2147483647
        EXPECT_EQ(randomInRange(1 << 30), (1 << 30) + 6334 * 32768 + 26500);  // 2^30 values
        // A missing low bound counts as 0, which leaves 3 values and one output.
        EXPECT_EQ(randomInRange(std::nullopt, 2), 19169 % 3);
    });
    seedRandom(2024);
    int32_t highest = 0;
    // One output tops out at 32767, so draws above 99000 show that two outputs were combined.
    for (int i = 0; i < 100000; ++i) highest = std::max(highest, randomInRange(0, 100000));
    EXPECT_GT(highest, 99000);
}

TEST(RandomSource, EqualBoundsSpendNoStep) {
    onFreshThread([] {
        EXPECT_EQ(randomInRange(5, 5), 5);
        EXPECT_EQ(randomInRange(-3, 0), 0);  // both bounds count as 0
        // 41 is the first output from state 1, so neither call above stepped the state.
        EXPECT_EQ(raw(), 41);
    });
}

TEST(RandomSource, NormalisesBounds) {
    struct Case {
        int32_t low, high, sameAsLow, sameAsHigh;
    };
    // Reversed bounds are swapped and negative ones raised to 0. From the same seed, the result
    // must match the draw with the normalised pair.
    const Case cases[] = {
        {7, 3, 3, 7},
        {-5, 2, 0, 2},
        {1, 0, 0, 1},
        {3, -9, 0, 3},
        {0, INT32_MAX, 0, INT32_MAX},
        {INT32_MAX, 0, 0, INT32_MAX},
        {INT32_MAX - 1, INT32_MAX, INT32_MAX - 1, INT32_MAX},
    };
    for (const auto& c : cases) {
        for (uint32_t seed : {1u, 99u, 123456789u}) {
            seedRandom(seed);
            const int32_t got = randomInRange(c.low, c.high);
            seedRandom(seed);
            EXPECT_EQ(got, randomInRange(c.sameAsLow, c.sameAsHigh)) << c.low << ", " << c.high;
            EXPECT_GE(got, c.sameAsLow);
            EXPECT_LE(got, c.sameAsHigh);
        }
    }
}

TEST(RandomSource, TwoOutputsBelowIsTheRemainder) {
    std::mt19937 engine(3);
    std::uniform_int_distribution<uint32_t> output(0, 32767);
    std::uniform_int_distribution<uint32_t> size(kOneOutputRange + 1, 2147483647u);
    // r1 * 32768 + r2 stays below 2^30, so the plain expected expression cannot overflow 32 bits.
    for (const uint32_t n : {kOneOutputRange + 1, 100000u, 1u << 30, 2147483647u}) {
        for (const uint32_t r1 : {0u, 1u, 32767u})
            for (const uint32_t r2 : {0u, 32767u})
                ASSERT_EQ(twoOutputsBelow(r1, r2, n, reciprocalOf(n)), (r1 * 32768 + r2) % n);
    }
    for (int i = 0; i < 1'000'000; ++i) {
        const uint32_t r1 = output(engine);
        const uint32_t r2 = output(engine);
        const uint32_t n = size(engine);
        ASSERT_EQ(twoOutputsBelow(r1, r2, n, reciprocalOf(n)), (r1 * 32768 + r2) % n)
            << r1 << " " << r2 << " " << n;
    }
}

TEST(RandomSource, SameSeedSameDraws) {
    const auto draws = [] {
        std::vector<int32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(randomInRange(1, 1000));
        return out;
    };
    seedRandom(77);
    const auto first = draws();
    seedRandom(77);
    EXPECT_EQ(draws(), first);
}

TEST(RandomSource, StateBelongsToTheThread) {
    seedRandom(5);
    const int32_t expected = raw();
    // Seeding and drawing on other threads must leave this thread's state where reseeding with 5
    // put it.
    seedRandom(5);
    onFreshThread([] {
        seedRandom(999);
        (void)raw();
    });
    onFreshThread([] { EXPECT_EQ(raw(), 41); });
    EXPECT_EQ(raw(), expected);
}

TEST(RandomSource, SeedingFromTheClockAdvancesTheCounter) {
    uint32_t ticks = 5000;
    setTickSource([&ticks] { return ticks; });
    seedRandom();
    const uint32_t first = seedBehindNextOutputs();
    seedRandom();  // same millisecond: the counter still makes it differ
    const uint32_t second = seedBehindNextOutputs();
    // With the same ticks, the new seed is the old one plus its low byte plus 100. For example, a
    // first seed ending in 0x10 rises by 16 + 100.
    EXPECT_EQ(second, first + (first & 0xFFu) + 100u);
    ticks += 1000;
    seedRandom();
    EXPECT_EQ(seedBehindNextOutputs(), second + (second & 0xFFu) + 100u + 1000u);
    setTickSource({});
}

TEST(RandomSource, RealTickCountIsMillisecondsSinceBoot) {
    setTickSource({});
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto expected = static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                                static_cast<uint64_t>(now.tv_nsec) / 1'000'000u);
    // expected is read first, so the unsigned difference is small, and it stays correct even if
    // the 32-bit count wraps between the reads.
    EXPECT_LE(tickCount() - expected, 1000u);
    setTickSource([] { return 7u; });
    EXPECT_EQ(tickCount(), 7u);
    setTickSource({});
}

}  // namespace
}  // namespace nalvic
