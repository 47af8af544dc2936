/*
 * Tests the text array's appends, indexed reads and removals, bulk appends of characters and of
 * reordered elements, splitting text at a delimiter, and giving memory back, reading contents
 * through elements(), which lists an array as plain strings. Randomized runs compare the array
 * step by step with a std::vector model, and splitting is compared with the byte-by-byte reference
 * split. Several tests run each case twice: once with only one- and two-byte elements, and once
 * with a longer element first. That covers both the compact character form and the other form.
 */
#include "text/text_array.h"

#include <gtest/gtest.h>

#include <random>
#if defined(__GLIBC__) || __has_include(<malloc.h>)
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "array_elements.h"
#include "scan_reference.h"

namespace nalvic {
namespace {

// The source string is overwritten after its append, yet the old bytes are still expected, so
// arrayAppend must keep its own copy; an empty text counts as an element of its own.
TEST(TextArray, AppendsCopiesIncludingEmptyElements) {
    TextArray array;
    std::string text = "\xD6\xD0";
    arrayAppend(array, text);
    arrayAppend(array, "");
    arrayAppend(array, "abc");
    text = "changed";
    EXPECT_EQ(elements(array), (Texts{"\xD6\xD0", "", "abc"}));
}

TEST(TextArray, ReportsTheTwoKindsOfIndexError) {
    // Returns the kind carried by the ArrayIndexError; falling past the catch means arrayAt
    // returned normally, which is recorded as a test failure.
    const auto kindOf = [](const TextArray& array, int32_t index) {
        try {
            (void)arrayAt(array, index);
        } catch (const ArrayIndexError& error) {
            return error.kind();
        }
        ADD_FAILURE() << "no error for index " << index;
        return ArrayIndexError::Kind::BelowOne;
    };
    // Indexes start at 1: anything under 1 is BelowOne and anything above the count is
    // BeyondCount, e.g. -5 and 3 on a two-element array, while 2 reads its last element.
    const TextArray empty;
    EXPECT_EQ(kindOf(empty, 1), ArrayIndexError::Kind::BeyondCount);
    EXPECT_EQ(kindOf(empty, 0), ArrayIndexError::Kind::BelowOne);
    const TextArray two = arrayOf({"a", "b"});
    EXPECT_EQ(kindOf(two, -5), ArrayIndexError::Kind::BelowOne);
    EXPECT_EQ(kindOf(two, 3), ArrayIndexError::Kind::BeyondCount);
    EXPECT_EQ(arrayAt(two, 2), "b");
}

TEST(TextArray, RemoveAtShiftsLaterElementsAndIgnoresBadIndexes) {
    TextArray array = arrayOf({"a", "bb", "", "\xD6\xD0", "e"});
    // Indexes 0, 6 and -1 lie outside 1..5, so these calls remove nothing and, unlike arrayAt, do
    // not throw.
    arrayRemoveAt(array, 0);
    arrayRemoveAt(array, 6);
    arrayRemoveAt(array, -1);
    EXPECT_EQ(arrayCount(array), 5);
    // Removing index 2 drops "bb" and shifts every later element down by one.
    arrayRemoveAt(array, 2);
    EXPECT_EQ(elements(array), (Texts{"a", "", "\xD6\xD0", "e"}));
    // Removing the last element (4, "e") and then the first (1, "a") leaves the middle two, and a
    // later append still lands at the end.
    arrayRemoveAt(array, 4);
    arrayRemoveAt(array, 1);
    EXPECT_EQ(elements(array), (Texts{"", "\xD6\xD0"}));
    arrayAppend(array, "z");
    EXPECT_EQ(elements(array), (Texts{"", "\xD6\xD0", "z"}));
}

// Runs random appends and removals against a plain vector. With only one-
// and two-byte elements and front removals the array keeps its compact
// character form throughout; the other runs leave it.
void checkAgainstModel(unsigned seed, std::size_t maxLength, bool removeInside) {
    std::mt19937 engine(seed);
    TextArray array;
    std::vector<std::string> model;
    for (int step = 0; step < 6000; ++step) {
        // Actions 0–5 append. Actions 6–7 remove at a random index when removeInside is set;
        // otherwise they fall through to a front removal. Action 8 removes from the front. Action
        // 9 resets only on steps that are multiples of 1000 and otherwise does nothing.
        const int action = static_cast<int>(engine() % 10);
        if (action < 6) {
            // With maxLength 2 every text is 1 or 2 bytes, never empty; other maxLengths allow 0
            // up to maxLength bytes, so empty and longer elements appear.
            const std::size_t length = maxLength == 2 ? 1 + engine() % 2
                                                      : engine() % (maxLength + 1);
            std::string text(length, static_cast<char>('a' + step % 26));
            // Half of the non-empty texts get a high first byte, so elements that start like a
            // two-byte character are mixed in.
            if (!text.empty() && engine() % 2) text[0] = '\xB0';
            arrayAppend(array, text);
            model.push_back(text);
        } else if (action < 8 && removeInside) {
            // The index ranges over 0..size+1, so both bad ends are tried; the model changes only
            // for 1..size, matching an array that ignores bad indexes.
            const auto index = static_cast<int32_t>(engine() % (model.size() + 2));
            arrayRemoveAt(array, index);
            if (index >= 1 && index <= static_cast<int32_t>(model.size()))
                model.erase(model.begin() + index - 1);
        } else if (action < 9) {
            // n is 0..79, and the model clamps it with std::min, so removing more than is there
            // must empty the array; n of 1 goes through arrayRemoveAt(array, 1) instead.
            const std::size_t n = engine() % 80;
            if (n == 1)
                arrayRemoveAt(array, 1);
            else
                array.removeFirst(n);
            model.erase(model.begin(),
                        model.begin() + static_cast<std::ptrdiff_t>(std::min(n, model.size())));
        } else if (step % 1000 == 0) {
            arrayReset(array);
            model.clear();
        }
        // The count is checked after every step and the full contents every 97th step; both are
        // checked again at the end, together with joined().
        ASSERT_EQ(arrayCount(array), static_cast<int32_t>(model.size()));
        if (step % 97 == 0) {
            ASSERT_EQ(elements(array), model) << "step " << step;
        }
    }
    EXPECT_EQ(elements(array), model);
    std::string joined;
    for (const auto& text : model) joined += text;
    EXPECT_EQ(array.joined(), joined);
}

TEST(TextArray, BehavesLikeAListUnderMixedEdits) {
    // Seeds 1 and 4 remove only from the front, which keeps maxLength 2 compact throughout; seeds
    // 2 and 3 also remove inside, and maxLengths 3 and 40 add empty and longer elements.
    checkAgainstModel(1, 2, false);
    checkAgainstModel(2, 2, true);
    checkAgainstModel(3, 3, true);
    checkAgainstModel(4, 40, false);
}

TEST(TextArray, AppendCharactersCutsPairsAndLineBreaksAndKeepsALoneLastByte) {
    for (const bool compact : {true, false}) {
        TextArray array;
        // A long first element means the bulk append runs on the non-compact form too.
        if (!compact) arrayAppend(array, "long");
        // clang-format off
        array.appendCharacters("a\r\n\xD6\xD0\n\r\x81" "b\r\xB0");
        // Each "\r\n" stays one element, while a lone "\n" or "\r" is its own; a high byte takes
        // the next byte with it, so "\x81" and "b" make "\x81\x62", and the last "\xB0" has no
        // second byte and is kept alone.
        Texts expected = {"a", "\r\n", "\xD6\xD0", "\n", "\r", "\x81\x62", "\r", "\xB0"};
        // clang-format on
        if (!compact) expected.insert(expected.begin(), "long");
        EXPECT_EQ(elements(array), expected);
    }
}

// Element widths are kept in groups of 64: appends that start on a group's
// edge, inside a group, or at the start must all keep the earlier widths.
TEST(TextArray, BulkAppendsKeepWidthsAcrossGroupEdges) {
    std::string characters;
    Texts expected;
    // Every third of the 64 characters is two bytes, so one group's widths are mixed.
    for (int i = 0; i < 64; ++i) {
        const std::string character = i % 3 == 0 ? std::string("\xD6\xD0")
                                                 : std::string(1, static_cast<char>('a' + i % 26));
        characters += character;
        expected.push_back(character);
    }
    // The bulk append starts at the very start, one in, just before, at and just after the first
    // edge of 64, and at the second edge.
    for (const std::size_t head : {0u, 1u, 63u, 64u, 65u, 128u}) {
        TextArray array;
        Texts model;
        for (std::size_t i = 0; i < head; ++i) {
            arrayAppend(array, expected[i % 64]);
            model.push_back(expected[i % 64]);
        }
        array.appendCharacters(characters);
        model.insert(model.end(), expected.begin(), expected.end());
        TextArray source;
        source.appendCharacters(characters);
        std::vector<uint32_t> order(64);
        // The order reverses source's 64 elements, so appendReordered must take each element's own
        // width while writing them out of order.
        for (uint32_t i = 0; i < 64; ++i) order[i] = 63 - i;
        array.appendReordered(source, 0, order.data(), order.size());
        model.insert(model.end(), expected.rbegin(), expected.rend());
        EXPECT_EQ(elements(array), model) << head << " elements before";
    }
}

TEST(TextArray, AppendReorderedPicksFromAnyStorage) {
    const uint32_t order[] = {3, 0, 2, 1};
    for (const bool compactSource : {true, false}) {
        for (const bool compactTarget : {true, false}) {
            TextArray source = arrayOf(
                {compactSource ? "s" : "skipped", "a", "\xD6\xD0", "c", "\x81\x40"});
            // The first element only decides which storage the source starts in ("s" compact,
            // "skipped" not); once it is dropped, order's indexes 0..3 fall on "a", the two-byte
            // element, "c" and "\x81\x40".
            source.removeFirst(1);
            TextArray target;
            arrayAppend(target, compactTarget ? "t" : "target");
            // Order 3, 0, 2, 1 picks "\x81\x40", "a", "c" and then the two-byte element, after the
            // target's own first element.
            target.appendReordered(source, 0, order, 4);
            EXPECT_EQ(elements(target),
                      (Texts{compactTarget ? "t" : "target", "\x81\x40", "a", "c", "\xD6\xD0"}))
                << compactSource << compactTarget;
        }
    }
}

TEST(TextSplit, CutsAtLineBreaks) {
    struct Case {
        std::string text;
        Texts expected;
    };
    // As in the reference split, a leading delimiter yields an empty first piece, but a trailing
    // one adds no empty last piece, and an empty text yields none: a final piece is added only if
    // bytes remain after the last cut.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\na", {"", "a"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"abc", {"abc"}},
        {"", {}},
        {"\r\r\n\n", {"\r", "\n"}},
        // A lead byte takes the "\r" as its second byte.
        {"\x80\r\nx", {"\x80\r\nx"}},
        {"\xD6\xD0\r\n", {"\xD6\xD0"}},
        // An incomplete last character stays in the last element.
        {"a\r\n\xD6", {"a", "\xD6"}},
        {"\xD6", {"\xD6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elements(textSplit(c.text, "\r\n")), c.expected)
            << testing::PrintToString(c.text);
}

TEST(TextSplit, AgreesWithTheByteByByteScanOnLongMixedTexts) {
    std::mt19937 engine(17);
    for (const std::string delimiter : {"\r\n", "a", "\x81\x81"}) {
        for (int round = 0; round < 12; ++round) {
            // Each round's text switches between stretches of scattered, back-to-back and
            // two-byte-wrapped delimiter bytes and arbitrary bytes, for a one-byte, a two-byte and
            // a high-byte delimiter.
            const std::string text = reference::mixedDensityText(engine, delimiter);
            ASSERT_EQ(elements(textSplit(text, delimiter)), reference::split(text, delimiter))
                << "delimiter " << testing::PrintToString(delimiter) << " round " << round;
        }
    }
}

TEST(TextSplit, PiecesCanBeEditedLikeAnyArray) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\r\n";
    // The text is moved in, and the pieces made from it must then take removals and appends like
    // any array.
    TextArray lines = textSplit(std::move(text), "\r\n");
    std::vector<std::string> model;
    for (int i = 0; i < 3000; ++i) model.push_back(std::to_string(i));
    for (std::size_t i = 0; i < 2000; ++i) {
        // A stride of 7919 taken modulo the shrinking size spreads the 2000 removals over the
        // whole list; an "x" is appended every 100th removal.
        const auto index = static_cast<int32_t>(1 + (i * 7919) % model.size());
        arrayRemoveAt(lines, index);
        model.erase(model.begin() + index - 1);
        if (i % 100 == 0) {
            arrayAppend(lines, "x");
            model.emplace_back("x");
        }
    }
    lines.removeFirst(10);
    model.erase(model.begin(), model.begin() + 10);
    EXPECT_EQ(elements(lines), model);
    std::string joined;
    for (const auto& line : model) joined += line;
    EXPECT_EQ(lines.joined(), joined);
    // byteCount is the sum of the element lengths, so it equals the joined size.
    EXPECT_EQ(lines.byteCount(), joined.size());
}

TEST(TextSplit, EmptyDelimiterGivesTheWholeText) {
    // An empty delimiter never matches, so a non-empty text comes back whole and an empty text
    // gives no pieces.
    EXPECT_EQ(elements(textSplit("a\r\nb", "")), (Texts{"a\r\nb"}));
    EXPECT_EQ(elements(textSplit("", "")), Texts{});
}

TEST(TextSplit, AgreesWithTheByteByByteScanOnRandomTexts) {
    std::mt19937 engine(11);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = reference::randomText(engine, 40);
        // Every third round splits at "\r\n"; the others draw a delimiter of 0 to 3 bytes, which
        // may be empty or end in a high byte with no second byte.
        const std::string delimiter = round % 3 == 0 ? "\r\n" : reference::randomText(engine, 3);
        const auto expected = reference::split(text, delimiter);
        ASSERT_EQ(elements(textSplit(text, delimiter)), expected)
            << "text " << testing::PrintToString(text) << " delimiter "
            << testing::PrintToString(delimiter);
        // A text handed over as an rvalue is taken over, not copied.
        ASSERT_EQ(elements(textSplit(std::string(text), delimiter)), expected);
    }
}

// The shuffle empties its list of characters block by block and keeps the
// other until the next press: emptied, a list gives back what it held.
TEST(TextArray, AnEmptiedArrayGivesItsMemoryBack) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Heap bytes in use: those allocated from the arenas plus those in separately mapped blocks,
    // as mallinfo2 reports them.
    const auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::string text(std::size_t{32} << 20, 'x');
    for (const bool byRemoval : {false, true}) {
        SCOPED_TRACE(byRemoval ? "every element removed" : "reset");
        const std::size_t before = inUse();
        TextArray array;
        array.appendCharacters(text);
        array.appendCharacters(text);
        // Two appends of 32 MiB of one-byte characters must raise use by more than 60 MiB, so the
        // storage really is on the heap before it is freed.
        ASSERT_GT(inUse(), before + (std::size_t{60} << 20));
        if (byRemoval)
            array.removeFirst(static_cast<std::size_t>(array.count()));
        else
            arrayReset(array);
        // Whether every element was removed or the array was reset, at most 1 MiB more than before
        // may remain.
        EXPECT_LT(inUse(), before + (std::size_t{1} << 20));
    }
#else
    GTEST_SKIP() << "needs the GNU C library's own allocator and its figures";
#endif
}

}  // namespace
}  // namespace nalvic
