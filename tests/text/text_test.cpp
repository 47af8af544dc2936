/*
 * Checks the text helpers against fixed cases: byte-based length and substring, first-byte codes,
 * concatenation, unsigned byte ordering, lenient reading of integers, printing numbers with
 * thirteen significant digits, and turning a byte buffer into text up to its first zero. A fixture
 * builds a de_DE locale, whose decimal point is a comma, to show that numberToText and textToInt
 * keep '.' whatever locale is set.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nalvic {
namespace {

TEST(TextLength, CountsBytesNotCharacters) {
    EXPECT_EQ(textLength(""), 0);
    // clang-format off
    EXPECT_EQ(textLength("\xD6\xD0" "a"), 3);
    // clang-format on
}

TEST(TextMid, CutsBytesAndClampsOutOfRangeArguments) {
    struct Case {
        std::string text;
        int32_t start;
        int32_t count;
        std::string expected;
    };
    // Start counts from 1. A start below 1 or past the end, or a count of 0 or less, gives an
    // empty text, while a count past the end stops at the end: "abc" from 3 for 5 is "c", and from
    // 1 for INT32_MAX is "abc".
    const Case cases[] = {
        {"abcdef", 3, 2, "cd"},
        {"abc", 0, 2, ""},
        {"abc", 4, 1, ""},
        {"abc", 2, 0, ""},
        {"abc", 2, -1, ""},
        {"abc", 3, 5, "c"},
        {"abc", 1, INT32_MAX, "abc"},
        {"", 1, 1, ""},
        {"\xD6\xD0\xCE\xC4", 2, 2, "\xD0\xCE"},  // may cut two-byte characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(textMid(c.text, c.start, c.count), c.expected)
            << c.text << " from " << c.start << " for " << c.count;
}

TEST(CharCode, IsTheFirstByteAsSigned) {
    EXPECT_EQ(charCode(""), 0);
    EXPECT_EQ(charCode("A"), 65);
    // The first byte 0xD6 is read as a signed char: 214 − 256 = −42.
    EXPECT_EQ(charCode("\xD6\xD0"), -42);
    EXPECT_EQ(charCode("\x80"), -128);
    EXPECT_EQ(charCode("\x7F"), 127);
}

TEST(TextConcat, JoinsInOrderSkippingEmptyParts) {
    EXPECT_EQ(textConcat("", "", ""), "");
    EXPECT_EQ(textConcat("a", "", "c"), "ac");
    EXPECT_EQ(textConcat("\xD6", "\xD0"), "\xD6\xD0");
}

TEST(TextCompare, OrdersUnsignedBytesAndPrefixesFirst) {
    EXPECT_EQ(textCompare("", std::string_view{}), 0);
    EXPECT_EQ(textCompare("a", ""), 1);
    EXPECT_EQ(textCompare("", "a"), -1);
    EXPECT_EQ(textCompare("\x80", "a"), 1);  // 0x80 is above 'a' as an unsigned byte
    // When one text is a prefix of the other, the shorter sorts first.
    EXPECT_EQ(textCompare("ab", "abc"), -1);
    EXPECT_EQ(textCompare("abd", "abc"), 1);
    EXPECT_EQ(textCompare("abc", "abc"), 0);
}

// Leading whitespace is skipped, one sign is read, digits stop at the first non-digit, and values
// past 32 bits wrap modulo 2^32: 2147483648 is INT32_MIN, 4294967297 is 1, and 99999999999 − 23 ×
// 4294967296 = 1215752191.
TEST(TextToInt, ReadsLikeTheLenientDecimalReader) {
    struct Case {
        std::string text;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"- 5", 0},
        {"3.9", 3},
        {"\xA3\xB3.\xA3\xB9", 3},            // full-width "3.9"
        {"\xA3\xB1\xA3\xB2", 12},             // full-width "12"
        {"\xA1\xA1" "7", 7},                  // ideographic space before "7"
        {"\xA3\xAD\xA3\xB4", -4},             // full-width minus and 4
        {"\xA3\xAB" "8", 8},                  // full-width plus
        {"\t\n\v\f\r 9", 9},
        {"", 0},
        {"abc", 0},
        {"--5", 0},
        {"5\xD6\xD0" "6", 5},                 // a Chinese character ends the number
        {"\xA3", 0},                          // an incomplete character reads as nothing
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"4294967297", 1},
        {"99999999999", 1215752191},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(textToInt(c.text), c.expected) << c.text;
}

TEST(NumberToText, UsesThirteenSignificantDigits) {
    EXPECT_EQ(numberToText(3.0), "3");
    EXPECT_EQ(numberToText(-1.0), "-1");
    EXPECT_EQ(numberToText(0.0), "0");
    EXPECT_EQ(numberToText(0.5), "0.5");
    // 2/3 is rounded at the thirteenth significant digit; whole numbers print with no point or
    // trailing zeros.
    EXPECT_EQ(numberToText(2.0 / 3.0), "0.6666666666667");
    EXPECT_EQ(numberToText(123456789012.0), "123456789012");
    EXPECT_EQ(numberToText(-2147483648.0), "-2147483648");
}

// Under a locale whose decimal point is a comma: built from the machine's
// locale sources into a folder of the test's own, so that none need be
// installed.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // localedef builds de_DE into the test's temp folder and LOCPATH points the C library at
        // it, so setlocale finds it without a system install; if either step fails, the test is
        // skipped.
        const std::string folder = ::testing::TempDir() + "nalvic-locales";
        const std::string build = "localedef -i de_DE -f UTF-8 " + folder +
                                  "/de_DE.UTF-8 >/dev/null 2>&1";
        std::filesystem::create_directories(folder);
        if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef could not build de_DE";
        setenv("LOCPATH", folder.c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    }
    void TearDown() override {
        // Restores the C locale and drops LOCPATH so that later tests run under the default
        // settings.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    // Once this shows the comma in force, numberToText must still print '.' and textToInt must
    // stop at ','.
    ASSERT_STREQ(printed, "0,5") << "the locale is in force";
    EXPECT_EQ(numberToText(0.5), "0.5");
    EXPECT_EQ(numberToText(2.0 / 3.0), "0.6666666666667");
    EXPECT_EQ(textToInt("3,5"), 3);
}

TEST(BytesToText, StopsAtTheFirstZeroByte) {
    // Everything from the first zero byte on is dropped, so a buffer starting with zero gives an
    // empty text.
    EXPECT_EQ(bytesToText(Bytes("ab\0c", 4)), "ab");
    EXPECT_EQ(bytesToText(Bytes("\0ab", 3)), "");
    EXPECT_EQ(bytesToText(Bytes()), "");
    EXPECT_EQ(bytesToText(Bytes("\xD6\xD0xyz")), "\xD6\xD0xyz");
}

}  // namespace
}  // namespace nalvic
