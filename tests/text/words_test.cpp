/*
 * Tests building words by drawing characters at random from a pool array, and appending lines
 * wrapped in a prefix, a suffix and "\r\n". Expected words are rebuilt with randomInRange and
 * arrayAt after the same seedRandom. This fixes both which characters composeWord picks and how
 * many generator steps it spends.
 */
#include "text/words.h"

#include <gtest/gtest.h>

#include <string>

#include "text/random.h"

namespace nalvic {
namespace {

TextArray arrayOf(std::initializer_list<std::string_view> texts) {
    TextArray array;
    for (const auto text : texts) arrayAppend(array, text);
    return array;
}

TEST(ComposeWord, DrawsEachCharacterFromTheWholePool) {
    const TextArray pool = arrayOf({"a", "\xD6\xD0", "c"});
    seedRandom(1);
    // Indexes 1 + r mod 3 for the raw outputs 41, 18467, 6334, 26500: 3, 3, 2, 2.
    EXPECT_EQ(composeWord(pool, 4, 3), "cc\xD6\xD0\xD6\xD0");
    seedRandom(3);
    const Text expected = [&] {
        Text word;
        for (int i = 0; i < 5; ++i) word += arrayAt(pool, randomInRange(1, 3));
        return word;
    }();
    seedRandom(3);
    EXPECT_EQ(composeWord(pool, 5, 3), expected);
}

// Each character is arrayAt(randomInRange(1, size)), which reaches the
// whole pool however large: 40,000 "a" and then 40,000 "b" give words with
// "b" in them.
TEST(ComposeWord, DrawsAsRandomInRangeOverPoolsOfAnySize) {
    TextArray large;
    for (int i = 0; i < 80000; ++i) arrayAppend(large, i < 40000 ? "a" : "b");
    // Sizes just below, at and above 32768 are compared draw by draw with randomInRange(1, size).
    for (const int32_t size : {2, 3, 32767, 32768, 32769, 80000}) {
        seedRandom(9);
        Text expected;
        for (int i = 0; i < 200; ++i) expected += arrayAt(large, randomInRange(1, size));
        seedRandom(9);
        EXPECT_EQ(composeWord(large, 200, size), expected) << size;
    }
    seedRandom(1);
    EXPECT_NE(composeWord(large, 100, 80000).find('b'), Text::npos);
}

TEST(ComposeWord, SpendsNoDrawWhereNoneIsNeeded) {
    const TextArray single = arrayOf({"x"});
    for (const int32_t length : {0, -3}) {
        seedRandom(1);
        EXPECT_EQ(composeWord(single, length, 1), "");
        // After seedRandom(1) the first raw output is 41, so reading it next shows that no draw
        // was spent for a length of 0 or below.
        EXPECT_EQ(randomInRange(0, 32767), 41) << length;
    }
    seedRandom(1);
    EXPECT_EQ(composeWord(single, 4, 1), "xxxx");
    EXPECT_EQ(randomInRange(0, 32767), 41);  // a pool of one needs no step
}

TEST(ComposeWord, AnEmptyPoolIsAnIndexError) {
    // With a length of 1 and size 0, the drawn index falls outside the empty pool and arrayAt
    // throws; with a length of 0 nothing is drawn.
    EXPECT_THROW((void)composeWord(TextArray{}, 1, 0), ArrayIndexError);
    EXPECT_EQ(composeWord(TextArray{}, 0, 0), "");
}

TEST(AppendAffixedLine, AddsPrefixSuffixAndLineBreak) {
    Text out = "kept";
    appendAffixedLine(out, "[", "a", "]");
    appendAffixedLine(out, "[", "", "]");
    appendAffixedLine(out, "", "\xD6\xD0", "");
    // Each call appends prefix, body, suffix and "\r\n" after what out already held, even when the
    // body or all three are empty.
    EXPECT_EQ(out, "kept[a]\r\n[]\r\n\xD6\xD0\r\n");
}

}  // namespace
}  // namespace nalvic
