// GBK's shape: a byte of 0x80 or more begins a two-byte character with a
// second byte of 0x40 to 0xFE but 0x7F. The block-wise check finds the same
// first fault as the byte-by-byte one, wherever the blocks fall.
#include "codec/gbk_validity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace nalvic {
namespace {

TEST(GbkValidity, Examples) {
    const struct {
        std::string gbk;
        std::optional<std::size_t> invalid;
    } cases[] = {
        {"", std::nullopt},
        {"abc\r\n", std::nullopt},
        {"\xD6\xD0\xCE\xC4", std::nullopt},
        {"\x81\x40\xFE\xFE\x81\x80\xA1"
         "A",
         std::nullopt},  // the ends of both ranges
        {"a\xB0\n", 1},  // a line break for a second byte
        {"\xD6\xD0\x80"
         "a",
         2},  // code page 936's euro sign
        {"\xFF\xA1", 0},
        {"\xB0\x7F", 0},
        {"\xB0\xFF", 0},
        {"\xB0\x3F", 0},
        {"ab\xB0", 2},  // cut off at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.gbk));
        EXPECT_EQ(firstInvalidGbk(c.gbk), c.invalid);
        EXPECT_EQ(firstInvalidGbkByByte(c.gbk), c.invalid);
    }
}

TEST(GbkValidity, BlocksFindWhatBytesFind) {
    const bool wide = gbk_detail::wideBlocksAvailable();
    std::mt19937 random(11);
    const std::string bytes[] = {"a", "\n", "\xD6\xD0", "\x81\x40", "\xB0\xFE", "\x81\x61"};
    const char faults[] = {'\x80', '\xFF', '\x7F', '\n', '\0'};
    for (int round = 0; round < 3000; ++round) {
        std::string gbk;
        const auto length = random() % 300;
        while (gbk.size() < length) gbk += bytes[random() % std::size(bytes)];
        if (round % 2 == 0 && !gbk.empty()) gbk[random() % gbk.size()] = faults[random() % 5];
        SCOPED_TRACE(::testing::PrintToString(gbk));
        const auto invalid = firstInvalidGbkByByte(gbk);
        ASSERT_EQ(firstInvalidGbk(gbk), invalid);
        // Each width, where the processor has it.
        ASSERT_EQ(gbk_detail::firstInvalidGbkNarrow(gbk), invalid);
        if (wide) {
            ASSERT_EQ(gbk_detail::firstInvalidGbkWide(gbk), invalid);
        }
    }
}

}  // namespace
}  // namespace nalvic
