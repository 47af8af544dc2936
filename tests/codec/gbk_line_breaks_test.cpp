#include "codec/gbk_line_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "both_block_readers.h"
#include "codec/gbk_conversion.h"
#include "text/text_array.h"

namespace nalvic {
namespace {

std::string crLfToLf(std::string_view gbk) {
    std::string out(gbk.size(), '\0');
    out.resize(gbkCrLfToLf(gbk, out.data()));
    return out;
}

// Character by character: one byte below 0x80, or two of which the first
// is 0x80 or more.
std::string lfToCrLfOneByOne(std::string_view gbk) {
    std::string out;
    for (std::size_t p = 0; p < gbk.size();) {
        const std::size_t length = static_cast<unsigned char>(gbk[p]) >= 0x80 ? 2 : 1;
        const std::string_view c = gbk.substr(p, length);
        if (c == "\n" && (p == 0 || gbk[p - 1] != '\r')) out += '\r';
        out += c;
        p += length;
    }
    return out;
}

std::string crLfToLfOneByOne(std::string_view gbk) {
    std::string out;
    for (std::size_t p = 0; p < gbk.size();) {
        const std::size_t length = static_cast<unsigned char>(gbk[p]) >= 0x80 ? 2 : 1;
        if (gbk.substr(p, 2) != "\r\n") out += gbk.substr(p, length);
        p += length;
    }
    return out;
}

std::size_t firstLfWithoutCrByteByByte(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p)
        if (text[p] == '\n' && (p == 0 || text[p - 1] != '\r')) return p;
    return to;
}

// A file's lines cut at its line ends, without the "\r" of a "\r\n", as the
// engine cuts them once its line feeds are "\r\n".
std::vector<std::string> linesByLineEnds(std::string_view text) {
    std::vector<std::string> lines;
    forEachGbkLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(GbkLineBreaks, OnlyCharactersOfTheirOwnCount) {
    const struct {
        std::string_view file, engine;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n\r", "\r\r\n\r"},
        {"\xD6\xD0\n\xD6\xD0\r\n", "\xD6\xD0\r\n\xD6\xD0\r\n"},
        // A byte of 0x80 or more and the "\n" after it are one character,
        // however many such bytes come before: no "\r" goes into it.
        {"\xB0\n", "\xB0\n"},
        {"\xB0\xB0\xB0\n\n", "\xB0\xB0\xB0\n\r\n"},
        // The file's "\r" is its carriage return, whatever the engine pairs
        // it with.
        {"\x80\r\n", "\x80\r\n"},
        {"\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\n",
         "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\n"},
        {"\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\n",
         "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\r\n"},
    };
    for (const auto& [file, engine] : cases) {
        EXPECT_EQ(gbkLfToCrLf(file), engine) << file;
        EXPECT_EQ(crLfToLf(engine), crLfToLfOneByOne(engine)) << engine;
    }
    EXPECT_EQ(crLfToLf("a\r\nb\r\r\n\r"), "a\nb\r\n\r");
    EXPECT_EQ(crLfToLf("\xB0\r\n"), "\xB0\r\n");
    EXPECT_EQ(crLfToLf("\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\r\n"),
              "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\n");
}

INSTANTIATE_BOTH_BLOCK_READERS(GbkLineBreaks);

// Texts of such parts, short and long, long runs of two-byte characters
// among them, give what a walk character by character gives, whole and in
// pieces of any length.
TEST_P(BothBlockReaders, PiecesGiveWhatTheWholeGives) {
    std::mt19937 random(11);
    const char* const parts[] = {"a",
                                 "\n",
                                 "\r",
                                 "\r\n",
                                 "\xD6\xD0",
                                 "\xB0",
                                 "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6"};
    for (int round = 0; round < 600; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % (round % 2 == 0 ? 40 : 1500));
        for (int i = 0; i < length; ++i) text += parts[random() % std::size(parts)];
        const std::string whole = gbkLfToCrLf(text);
        ASSERT_EQ(whole, lfToCrLfOneByOne(text)) << text;
        // Nothing changes before the first "\n" without "\r".
        const auto same = std::ranges::mismatch(text, whole).in1 - text.begin();
        ASSERT_LE(firstLfWithoutCr(text, 0, text.size()), static_cast<std::size_t>(same)) << text;
        std::string pieced;
        for (std::size_t from = 0; from < text.size();) {
            // A cut falls at or before its limit: the limit grows until it
            // is past `from`.
            std::size_t to = from;
            const std::size_t longest = round % 3 == 0 ? 9 : 1200;
            for (std::size_t step = 1 + random() % longest; to <= from; step += 2)
                to = conversionPieceEnd(text, from + step);
            ASSERT_EQ(firstLfWithoutCr(text, from, to), firstLfWithoutCrByteByByte(text, from, to))
                << text;
            std::string out(2 * (to - from), '\0');
            pieced += out.substr(0, gbkLfToCrLf(text, from, to, out.data()));
            from = to;
        }
        ASSERT_EQ(pieced, whole) << text;
        ASSERT_EQ(crLfToLf(text), crLfToLfOneByOne(text)) << text;
        const TextArray engineLines = textSplit(std::string_view(whole), "\r\n");
        std::vector<std::string> expected;
        for (int32_t i = 0; i < engineLines.count(); ++i)
            expected.emplace_back(engineLines[static_cast<std::size_t>(i)]);
        ASSERT_EQ(linesByLineEnds(text), expected) << text;
    }
}

// Gives exactly the room asked for, in memory of its own each time, so that
// a sanitizer sees a write past it.
class ExactRoom {
public:
    char* room(std::size_t size) {
        auto fresh = std::make_unique_for_overwrite<char[]>(kept_.size() + size);
        std::ranges::copy(kept_, fresh.get());
        buffer_ = std::move(fresh);
        return buffer_.get() + kept_.size();
    }
    void keep(const char* end) {
        kept_.assign(buffer_.get(), static_cast<std::size_t>(end - buffer_.get()));
    }
    const std::string& kept() const { return kept_; }

private:
    std::string kept_;
    std::unique_ptr<char[]> buffer_;
};

// Each line end replaced, the last one by `last`, is the lines joined; the
// copy never reads or writes past what it was given, whatever the length
// of the text and of `between`: a short one is stored 16 bytes at a time,
// and one of over a kilobyte gets room for each line end it finds.
TEST_P(BothBlockReaders, LineEndsReplacedJoinTheLines) {
    std::mt19937 random(23);
    const char* const parts[] = {"a",        "\n",
                                 "\r",       "\r\n",
                                 "\xD6\xD0", "\xB0",
                                 "\x80\r\n", "abcdefghijklmnopqrstuvwxyz0123456789"};
    const std::string betweens[] = {"", "]\n[", std::string(16, 'b'), std::string(17, 'b'),
                                    std::string(1100, 'b')};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % (round % 2 == 0 ? 30 : 900));
        for (int i = 0; i < length; ++i) text += parts[random() % std::size(parts)];
        const std::string& between = betweens[random() % std::size(betweens)];
        const std::string last = round % 3 == 0 ? "" : "<last>";
        SCOPED_TRACE(::testing::PrintToString(text) + " between " + std::to_string(between.size()));

        const std::vector<std::string> lines = linesByLineEnds(text);
        std::size_t lineEnds = 0;
        forEachGbkBreak<GbkBreak::LineEnd>(text, 0, text.size(), [&](std::size_t) { ++lineEnds; });
        const bool endsWithLineEnd = !text.empty() && lineEnds == lines.size();
        std::string expected;
        for (std::size_t i = 0; i < lines.size(); ++i)
            expected += lines[i] + (i + 1 < lines.size() ? between : endsWithLineEnd ? last : "");

        const auto exact = std::make_unique_for_overwrite<char[]>(text.size());
        std::ranges::copy(text, exact.get());
        ExactRoom out;
        ASSERT_EQ(replaceGbkLineEnds(std::string_view(exact.get(), text.size()), between, last,
                                     out),
                  endsWithLineEnd);
        ASSERT_EQ(out.kept(), expected);
    }
}

// The walk for line ends tells whether the file has GBK's shape as the
// check a byte at a time does, wherever the one fault in it stands: in a
// block read with others, in the bytes after them, or across the two.
TEST_P(BothBlockReaders, TheLineEndWalkTellsGbksShape) {
    std::mt19937 random(29);
    const char* const parts[] = {
        "a", "\n", "\r\n", "\xD6\xD0", "\xB0\xA1", "\x81\x40", "abcdefghijklmnopqrstuvwxyz"};
    const char* const faults[] = {"\xFF", "\x80", "\xB0\n", "\xB0\x7F", "\xB0\x20"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % (round % 2 == 0 ? 40 : 1500));
        for (int i = 0; i < length; ++i) text += parts[random() % std::size(parts)];
        if (round % 3 != 0) {
            // At the start of a part, so that the fault is one.
            std::size_t at = text.empty() ? 0 : random() % text.size();
            while (at > 0 && !beginsCharacter(text, at, 0)) --at;
            text.insert(at, faults[random() % std::size(faults)]);
        }
        SCOPED_TRACE(::testing::PrintToString(text));
        const auto exact = std::make_unique_for_overwrite<char[]>(text.size());
        std::ranges::copy(text, exact.get());
        ExactRoom out;
        bool shapeHolds = false;
        replaceGbkLineEnds(std::string_view(exact.get(), text.size()), "|", "$", out, &shapeHolds);
        EXPECT_EQ(shapeHolds, !firstInvalidGbkByByte(text).has_value());
    }
}

}  // namespace
}  // namespace nalvic
