#include "text/replace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "both_block_readers.h"
#include "scan_reference.h"

namespace nalvic {
namespace {

struct ReplaceCase {
    std::string source;
    std::string find;
    std::string replacement;
    int32_t caseSensitive;
    std::string expected;
};

TEST(TextReplace, FollowsTheScanRules) {
    // clang-format off
    const ReplaceCase cases[] = {
        {"", "a", "b", 1, ""},
        {"abc", "", "x", 1, "abc"},
        {"abcabc", "b", "", 1, "acac"},                  // an empty replacement deletes
        {"aaaa", "aa", "a", 1, "aa"},                     // matches never overlap
        {"aaa", "a", "aa", 1, "aaaaaa"},                  // the replacement is not rescanned
        {"ab", "abc", "x", 1, "ab"},                      // a find longer than the source
        {"xAbCx", "abc", "-", 1, "xAbCx"},
        {"xAbCx", "abc", "-", 0, "x-x"},
        {"ABC", "abc", "-", 0, "-"},
        {"abc", "ABC", "-", 0, "-"},
        {"[{", "{", "-", 0, "[-"},                         // only A..Z fold: '[' is not '{'
        // A match never starts at the second byte of a two-byte character.
        {"\xD6\xD0", "\xD0", "x", 1, "\xD6\xD0"},
        {"\x81" "a", "a", "x", 1, "\x81" "a"},
        {"\x81\x81\x81", "\x81\x81", "x", 1, "x\x81"},
        {"a\x81\x81" "b", "\x81" "b", "x", 1, "a\x81\x81" "b"},
        {"\xD6\xD0\xCE\xC4", "\xCE\xC4", "!", 1, "\xD6\xD0!"},
        // Ignoring case, a letter folds only as a character of its own: a
        // two-byte character whose second byte is a letter is only itself.
        {"Hello HELLO hello", "hello", "X", 0, "X X X"},
        {"Hello HELLO hello", "hello", "X", 1, "Hello HELLO X"},
        {"\x81\x41\x81\x61", "\x81\x61", "x", 0, "\x81\x41x"},       // 丄 is not 乤
        {"\xE9\x6C\xE9\x4C", "\xE9\x4C", "x", 0, "\xE9\x6Cx"},       // 閘 is not 長
        {"\xDF\x6D\xDF\x4D", "\xDF\x4D", "x", 0, "\xDF\x6Dx"},       // 適 is not 進
        {"\xD5\x46\xD5\x66", "\xD5\x66", "x", 0, "\xD5\x46x"},       // 誇 is not 說
        {"\x8C\x77\x8C\x57", "\x8C\x57", "x", 0, "\x8C\x77x"},       // 寃 is not 學
        {"\xD5\x7A\xD5\x5A", "\xD5\x5A", "x", 0, "\xD5\x7Ax"},       // 誾 is not 語
        {"aB\xE9\x4C" "C", "Ab\xE9\x4C" "c", "x", 0, "x"},             // the letters around fold
        {"\xE9\x4C" "A", "\xE9\x6C" "a", "x", 0, "\xE9\x4C" "A"},
        // Behind a match of a find text that ends in a lone lead byte, the
        // scan goes on at the second byte, which is then a character of its
        // own.
        {"a\x81" "A\x81", "a\x81", "x", 0, "xx"},
        // Full-width letters are not folded.
        {"\xA3\xC1", "\xA3\xE1", "x", 0, "\xA3\xC1"},
        // After a match the scan resumes right behind it, even mid-character.
        {"\x81\x81\x81", "\x81", "x", 1, "xxx"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(textReplace(c.source, c.find, c.replacement, c.caseSensitive), c.expected)
            << "source " << testing::PrintToString(c.source) << " find "
            << testing::PrintToString(c.find) << " case " << c.caseSensitive;
}

TEST(TextReplace, WithoutAMatchKeepsTheSourceIncludingAnIncompleteLastCharacter) {
    for (const std::string find : {"z", "zz", "zzz"}) {
        for (const int32_t caseSensitive : {0, 1}) {
            EXPECT_EQ(textReplace("ab\xD6", find, "y", caseSensitive), "ab\xD6") << find;
            EXPECT_EQ(textReplace("\xD6\xD0\xB0", find, "y", caseSensitive), "\xD6\xD0\xB0")
                << find;
            EXPECT_EQ(textReplace("\x80", find, "y", caseSensitive), "\x80") << find;
        }
    }
    // A match before the incomplete character does not lose it either.
    EXPECT_EQ(textReplace("a\xD6", "a", "b", 1), "b\xD6");
}

TEST(TextReplace, AgreesWithTheByteByByteScanOnRandomTexts) {
    std::mt19937 engine(7);
    for (int round = 0; round < 20000; ++round) {
        const std::string source = reference::randomText(engine, 40);
        const std::string find = reference::randomText(engine, 3);
        const bool foldCase = round % 2 == 0;
        ASSERT_EQ(textReplace(source, find, "<>", foldCase ? 0 : 1),
                  reference::replace(source, find, "<>", foldCase))
            << "source " << testing::PrintToString(source) << " find "
            << testing::PrintToString(find) << " foldCase " << foldCase;
    }
}

// Long texts are stepped through 64 bytes at a time where matches come
// close, with both block readers.
INSTANTIATE_BOTH_BLOCK_READERS(TextReplace);

TEST_P(BothBlockReaders, AgreesWithTheByteByByteScanOnLongMixedTexts) {
    std::mt19937 engine(13);
    // A block's candidates are given one after another: in a run of "a" or
    // of "\xB0", those inside the match before are passed over, and a
    // needle longer than a block reaches into the blocks after it.
    const std::string longerThanABlock = std::string(40, 'a') + "\xD6\xD0" + std::string(30, 'b');
    // "\x81\x61" is a lead byte followed by 'a'.
    // "\x81" leaves the scan, after a match, at what a scan from the start
    // would take for the second byte of a character.
    for (const std::string& find :
         {std::string("a"), std::string("ab"), std::string("aa"), std::string("aab"),
          std::string("\xB0\xB0"), longerThanABlock, std::string("\x81"), std::string("\x81\x81"),
          std::string("\x81\x61"), std::string("\r\n"), std::string("Ab\xD6")}) {
        for (int round = 0; round < 12; ++round) {
            const std::string source = reference::mixedDensityText(engine, find);
            const bool foldCase = round % 2 == 1;
            ASSERT_EQ(textReplace(source, find, "<>", foldCase ? 0 : 1),
                      reference::replace(source, find, "<>", foldCase))
                << "find " << testing::PrintToString(find) << " round " << round;
        }
    }
}

// Blocks without a candidate are stepped over by the pairing of their last
// bytes alone: runs of two-byte characters of every length and at every
// place, a whole block long and longer, decide whether the byte that
// follows them begins a character.
TEST_P(BothBlockReaders, AgreesWithTheByteByByteScanAfterLongRunsOfTwoByteBytes) {
    const std::string dense = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "ab";
        return text;
    }();
    for (std::size_t place = 0; place < 64; ++place) {
        for (std::size_t run = 1; run < 200; run += 3) {
            // "\x81\x61" is a lead byte followed by 'a'.
            std::string source = dense;
            source.append(place, 'x').append(run, '\xB0').append("a\x81\x61");
            source.append(200, 'x').append(dense);
            for (const std::string find : {"a", "a\x81"}) {
                ASSERT_EQ(textReplace(source, find, "<>", 1),
                          reference::replace(source, find, "<>", false))
                    << "place " << place << " run " << run << " find "
                    << testing::PrintToString(find);
            }
        }
    }
}

// A match lies wholly within the text, also when the bytes that follow a
// view of a larger text would complete it.
TEST(TextReplace, NeverReachesPastTheEndOfTheText) {
    for (std::size_t gap = 0; gap < 80; ++gap) {
        std::string buffer;
        for (int i = 0; i < 20; ++i) buffer += "abc";
        buffer += std::string(gap, 'x') + "abc";
        for (const std::size_t cut : {buffer.size() - 1, buffer.size() - 2}) {
            const std::string_view text = std::string_view(buffer).substr(0, cut);
            ASSERT_EQ(textReplace(text, "abc", "-", 1), reference::replace(text, "abc", "-", false))
                << "gap " << gap;
        }
    }
}

// Stepping, once the places come close, goes on for tens of kilobytes: long
// texts put the ends of those stretches at every kind of place.
TEST_P(BothBlockReaders, AgreesWithTheByteByByteScanOverTextsLongerThanAStretch) {
    std::mt19937 engine(29);
    for (const std::string find : {"\r\n", "a", "Ab\xD6", "\x81\x61"}) {
        for (int round = 0; round < 4; ++round) {
            std::string source;
            while (source.size() < 300'000) source += reference::mixedDensityText(engine, find);
            const bool foldCase = round % 2 == 1;
            ASSERT_EQ(textReplace(source, find, "<>", foldCase ? 0 : 1),
                      reference::replace(source, find, "<>", foldCase))
                << "find " << testing::PrintToString(find) << " round " << round;
        }
    }
}

// A find text that fits far along at nearly every place makes the scanner
// hand the rest of the text over to the linear scan, once the bytes it has
// compared pass a few times those it has passed: long runs that fit the
// find text's beginning do that within their first kilobytes. The matches
// stay those of the byte-by-byte scan, before and after, with a find text
// that ends in a lone lead byte too.
TEST_P(BothBlockReaders, AgreesWithTheByteByByteScanWhereTheFindTextFitsNearlyEverywhere) {
    std::mt19937 engine(41);
    const auto times = [](std::string_view unit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += unit;
        return text;
    };
    const struct {
        std::string find;
        std::string unit;  // what the runs repeat
    } cases[] = {
        {times("a", 300) + "b", "a"},
        {times("a", 300) + "\x81", "a"},
        {times("\xB0\xA1", 150) + "x", "\xB0\xA1"},
        {times("aB", 150), "ab"},
    };
    for (const auto& [find, unit] : cases) {
        for (int round = 0; round < 4; ++round) {
            std::string source = find;
            source.append(times(unit, 10000)).append(find);
            for (int part = 0; part < 3; ++part)
                source += reference::mixedDensityText(engine, find);
            const bool foldCase = round % 2 == 1;
            ASSERT_EQ(textReplace(source, find, "<>", foldCase ? 0 : 1),
                      reference::replace(source, find, "<>", foldCase))
                << "find " << testing::PrintToString(find.substr(0, 8)) << " round " << round;
        }
    }
}

}  // namespace
}  // namespace nalvic
