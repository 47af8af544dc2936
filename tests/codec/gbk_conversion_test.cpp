/*
 * Tests the conversion between GBK engine bytes and UTF-16 or UTF-8. In it, every character
 * becomes exactly one engine character: either its own GBK code or a borrowed spare code recorded
 * in a SpareCodes object. One SpareCodes must serve both the encode and the decode of an
 * operation, because only it knows which character each borrowed code stands for; a fresh one
 * starts with the full supply again. The tests cover round trips, the shape of the spare codes,
 * running out of the supply, the line break modes, invalid input, and whether converting in
 * pieces, or with vector blocks on or off, gives what converting the whole does.
 */
#include "codec/gbk_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "codec/vector_blocks.h"
#include "text/characters.h"
#include "text/replace.h"
#include "text/text_array.h"

namespace nalvic {
namespace {

// Encodes one code point as UTF-16. Below 0x10000 it gives a single unit, so a lone surrogate such
// as 0xD800 passes as it is; above that it gives a surrogate pair. 0xD7C0 is 0xD800 less 0x10000
// >> 10, which folds the subtraction of 0x10000 into the high unit: U+1F600 gives 0xD7C0 + 0x7D =
// 0xD83D, and 0xDC00 | 0x200 = 0xDE00.
std::u16string utf16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD7C0 + (c >> 10)), static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
}

// Concatenates each code point's units without any check, so surrogates and the zero character
// reach the output unchanged.
std::u16string utf16(std::u32string_view text) {
    std::u16string out;
    for (char32_t c : text) out += utf16(c);
    return out;
}

// One engine character: a byte below 0x80, or a byte of 0x80 or more and one
// more byte.
::testing::AssertionResult isOneCharacter(const Text& bytes) {
    // The size must match what the lead byte implies: one byte below 0x80, two otherwise. An empty
    // result fails, and the failure message reports the actual size.
    const bool one = !bytes.empty() &&
                     bytes.size() == (static_cast<unsigned char>(bytes[0]) < 0x80 ? 1u : 2u);
    if (one) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bytes.size() << " bytes";
}

// Characters GBK has take their own codes, ASCII stays as single bytes, and the UTF-8 entry points
// agree with the UTF-16 ones. None of this draws on the spare supply, so spare stays empty.
TEST(GbkConversion, GbkCharactersTravelAsTheirGbkCodes) {
    SpareCodes spare;
    EXPECT_EQ(utf16ToGbk(u"中文", spare, LineBreaksIn::Keep), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(utf16ToGbk(u"Ａ", spare, LineBreaksIn::Keep), "\xA3\xC1");
    EXPECT_EQ(utf16ToGbk(u"abc 123", spare, LineBreaksIn::Keep), "abc 123");
    EXPECT_EQ(gbkToUtf16("\xD6\xD0\xCE\xC4", spare, LineBreaks::Keep), u"中文");
    EXPECT_EQ(utf8ToGbk("中文 ab", spare, LineBreaksIn::Keep), "\xD6\xD0\xCE\xC4 ab");
    EXPECT_EQ(gbkToUtf8("\xD6\xD0\xCE\xC4 ab", spare, LineBreaks::Keep), "中文 ab");
    EXPECT_EQ(spare.size(), 0u) << "no spare code was needed";
}

// The samples are characters GBK lacks or that need special handling: astral ones (surrogate pairs
// on input), private use, the zero character, a lone surrogate, a combining mark and U+2028. They
// all share one SpareCodes, so the second encode must find the code handed out by the first rather
// than borrow another. The set of codes then shows that no two samples received the same code.
TEST(GbkConversion, EveryCharacterIsOneEngineCharacterAndComesBack) {
    const char32_t samples[] = {U'😀',
                                U'𠮷',
                                0xE000,
                                0xE4C6,
                                U'€',
                                0xA0,
                                U'한',
                                U'é',
                                U'✓',
                                0x2028,
                                0x0301 /* combining acute */,
                                0,
                                0xD800 /* lone surrogate */,
                                0x10FFFF,
                                U'ǹ',
                                U'ḿ',
                                U'⺁'};
    SpareCodes spare;
    std::set<Text> codes;
    for (char32_t c : samples) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        const Text bytes = utf16ToGbk(utf16(c), spare, LineBreaksIn::Keep);
        EXPECT_TRUE(isOneCharacter(bytes));
        EXPECT_EQ(gbkToUtf16(bytes, spare, LineBreaks::Keep), utf16(c));
        EXPECT_EQ(utf16ToGbk(utf16(c), spare, LineBreaksIn::Keep), bytes)
            << "a character keeps its code";
        codes.insert(bytes);
    }
    EXPECT_EQ(codes.size(), std::size(samples)) << "no two characters share a code";
}

TEST(GbkConversion, SpareCodesAreUntouchedByTheEngine) {
    const GbkTable& table = GbkTable::get();
    // Each spare code is split into lead and trail and checked against what the engine treats
    // specially. The lead must make it a two-byte character, and the trail must be neither a
    // control byte nor an ASCII letter in either case (OR-ing 0x20 lowers 'A' to 'Z'). A spare
    // code must not be a code GBK assigns, and half-width folding must leave it unchanged.
    for (GbkCode code : table.spareCodes()) {
        const Text bytes{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const auto trail = static_cast<unsigned char>(bytes[1]);
        ASSERT_GE(static_cast<unsigned char>(bytes[0]), 0x80);
        ASSERT_FALSE(trail < 0x20 || trail == 0x7F) << std::hex << code;
        ASSERT_FALSE((trail | 0x20) >= 'a' && (trail | 0x20) <= 'z') << std::hex << code;
        ASSERT_EQ(table.charOf(code), 0) << "a GBK character's code is never spare";
        ASSERT_EQ(foldToHalfWidth(bytes), bytes);
    }
    // The supply holds at least 6000 codes and lists none twice, so each borrowed code can stand
    // for one character only.
    EXPECT_GE(table.spareCodes().size(), 6000u);
    EXPECT_EQ(std::set<GbkCode>(table.spareCodes().begin(), table.spareCodes().end()).size(),
              table.spareCodes().size());
}

TEST(GbkConversion, IgnoringCaseNeverPairsTwoCharactersOutsideGbk) {
    SpareCodes spare;
    std::u32string rare;
    // The 256 code points from U+1F600 lie outside GBK. Removing one two-byte code with case
    // ignored (last argument 0) must shrink the text by exactly two bytes; a neighbour that case
    // folding paired with it would remove more.
    for (char32_t c = 0x1F600; c < 0x1F700; ++c) rare += c;
    const Text bytes = utf16ToGbk(utf16(rare), spare, LineBreaksIn::Keep);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::string_view one(bytes.data() + i, 2);
        const Text replaced = textReplace(bytes, one, "", 0);
        ASSERT_EQ(replaced.size(), bytes.size() - 2) << "only the character itself matches";
    }
}

TEST(GbkConversion, OneOperationHoldsTheWholeSupplyAndRefusesOneMore) {
    const std::size_t capacity = SpareCodes::capacity();
    ASSERT_GE(capacity, 6000u);
    // Hangul, Extension B and private-use characters, in a mixed order.
    std::u32string rare;
    // Builds exactly `capacity` characters, a third each from Hangul, Extension B and private use,
    // then shuffles them with a fixed seed so the three kinds interleave. With a capacity of 6000,
    // for instance, the loops stop at 2000, 4000 and 6000 characters.
    for (char32_t c = 0xAC00; rare.size() < capacity / 3; ++c) rare += c;
    for (char32_t c = 0x20000; rare.size() < 2 * capacity / 3; ++c) rare += c;
    for (char32_t c = 0xE000; rare.size() < capacity; ++c) rare += c;
    std::shuffle(rare.begin(), rare.end(), std::mt19937(7));
    const std::u16string text = utf16(rare);

    SpareCodes spare;
    const Text bytes = utf16ToGbk(text, spare, LineBreaksIn::Keep);
    // Each character took two bytes. Once the supply is spent, one more character outside GBK
    // throws SpareCodesExhausted.
    EXPECT_EQ(bytes.size(), 2 * capacity);
    EXPECT_EQ(gbkToUtf16(bytes, spare, LineBreaks::Keep), text);
    EXPECT_THROW(utf16ToGbk(u"😀", spare, LineBreaksIn::Keep), SpareCodesExhausted);

    SpareCodes next;  // the next operation starts with the whole supply again
    EXPECT_EQ(gbkToUtf16(utf16ToGbk(text, next, LineBreaksIn::Keep), next, LineBreaks::Keep), text);
}

TEST(GbkConversion, PrivateUseCharactersNeverCollide) {
    // Every private-use character, some of which find their natural code
    // already given to a character met earlier.
    SpareCodes spare;
    // The shuffle starts at index 5, so the five characters at the front are always met first and
    // take their codes before the 5000 private-use characters. The round trip fails if any two
    // characters ended up sharing a code.
    std::u32string text = U"€ǹḿ⺁⺄";
    for (char32_t c = 0xE000; c < 0xE000 + 5000; c += 1) text += c;
    std::shuffle(text.begin() + 5, text.end(), std::mt19937(3));
    const std::u16string original = utf16(text);
    EXPECT_EQ(gbkToUtf16(utf16ToGbk(original, spare, LineBreaksIn::Keep), spare, LineBreaks::Keep),
              original);
}

TEST(GbkConversion, ValidGbkBytesRoundTripUnchanged) {
    int checked = 0;
    SpareCodes spare;
    // Walks every lead from 0x81 to 0xFE and every trail from 0x40 to 0xFE, skipping codes with no
    // character. GBK to UTF-16 and back must return the same two bytes. More than 21000 codes must
    // be checked, and none may borrow a spare code.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const GbkCode code = gbkCode(lead, trail);
            if (!GbkTable::get().charOf(code)) continue;
            const Text bytes{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(utf16ToGbk(gbkToUtf16(bytes, spare, LineBreaks::Keep), spare,
                                 LineBreaksIn::Keep),
                      bytes)
                << std::hex << code;
            ++checked;
        }
    }
    EXPECT_GT(checked, 21000);
    EXPECT_EQ(spare.size(), 0u);
}

TEST(GbkConversion, LineBreaks) {
    SpareCodes spare;
    // Decoding with Keep leaves every break. CrLfToLf turns only "\r\n" into "\n" and keeps a lone
    // "\r", even at the end. AllToLf turns each "\r\n", "\r" and "\n" into one "\n". Encoding with
    // ToCrLf turns "\n", "\r\n" and U+2029 into "\r\n" but keeps a lone "\r", including after a
    // leading "\n".
    EXPECT_EQ(gbkToUtf16("a\r\nb\rc\nd", spare, LineBreaks::Keep), u"a\r\nb\rc\nd");
    EXPECT_EQ(gbkToUtf16("a\r\nb\rc\nd", spare, LineBreaks::CrLfToLf), u"a\nb\rc\nd");
    EXPECT_EQ(gbkToUtf16("a\r\nb\rc\nd", spare, LineBreaks::AllToLf), u"a\nb\nc\nd");
    EXPECT_EQ(gbkToUtf8("a\r\nb\rc\nd\r", spare, LineBreaks::CrLfToLf), "a\nb\rc\nd\r");
    EXPECT_EQ(utf16ToGbk(u"a\nb\r\nc\rd\u2029e", spare, LineBreaksIn::ToCrLf),
              "a\r\nb\r\nc\rd\r\ne");
    EXPECT_EQ(utf16ToGbk(u"a\nb", spare, LineBreaksIn::Keep), "a\nb");
    EXPECT_EQ(utf8ToGbk("\na\nb\r\nc\rd", spare, LineBreaksIn::ToCrLf), "\r\na\r\nb\r\nc\rd");
}

// A file's line breaks are "\n" and "\r\n" only: a lone "\r", U+2028, U+2029
// and U+0085 are characters like any other, and come back as they were.
TEST(GbkConversion, LineFeedsAloneAreAFilesLineBreaks) {
    const std::string line = "a\u2029b\u2028c\u0085d\re";
    const std::u16string line16 = u"a\u2029b\u2028c\u0085d\re";
    SpareCodes spare;
    // LfToCrLf makes both line ends "\r\n" and changes nothing inside the line, so splitting on
    // "\r\n" gives two pieces. Decoding with CrLfToLf then gives "\n" for both, so the file's
    // "\r\n" comes back as "\n".
    const Text engine = utf8ToGbk(line + "\n" + line + "\r\n", spare, LineBreaksIn::LfToCrLf);
    EXPECT_EQ(textSplit(engine, "\r\n").count(), 2);
    EXPECT_EQ(gbkToUtf8(engine, spare, LineBreaks::CrLfToLf), line + "\n" + line + "\n");
    // UTF-16 input under LfToCrLf gives the same bytes as UTF-8 input.
    EXPECT_EQ(utf16ToGbk(line16 + u"\n", spare, LineBreaksIn::LfToCrLf),
              utf8ToGbk(line + "\n", spare, LineBreaksIn::LfToCrLf));
}

TEST(GbkConversion, BytesThatAreNoCharacterShowAsReplacement) {
    SpareCodes spare;
    // A byte that cannot begin a character decodes to U+FFFD, and so does a lead at the very end.
    // A lead followed by "\n" becomes U+FFFD and leaves the "\n" as a line break. 0x80 alone
    // decodes to the euro sign, and "\xFF\xFF" yields a single U+FFFD, the pair being taken as one
    // character.
    EXPECT_EQ(gbkToUtf16("a\xFF", spare, LineBreaks::Keep), u"a\uFFFD");
    EXPECT_EQ(gbkToUtf16("\x81", spare, LineBreaks::Keep), u"\uFFFD");
    EXPECT_EQ(gbkToUtf16("\x81\x0Ax", spare, LineBreaks::Keep), u"\uFFFD\nx");
    EXPECT_EQ(gbkToUtf16("\x80"
                         "a",
                         spare, LineBreaks::Keep),
              u"\u20ACa");
    EXPECT_EQ(gbkToUtf16("\xFF\xFFz", spare, LineBreaks::Keep), u"\uFFFDz");
    EXPECT_EQ(gbkToUtf16("", spare, LineBreaks::Keep), u"");
}

TEST(GbkConversion, ZeroCharacterBorrowsACode) {
    SpareCodes spare;
    // The zero character is stored through a spare code rather than as a 0 byte. "a\0b" becomes
    // four bytes (a, the two-byte code, b) with no zero byte in them, and decodes back to the
    // original.
    const Text bytes = utf8ToGbk(std::string_view("a\0b", 3), spare, LineBreaksIn::Keep);
    EXPECT_EQ(bytes.find('\0'), Text::npos);
    EXPECT_EQ(bytes.size(), 4u);
    EXPECT_EQ(gbkToUtf8(bytes, spare, LineBreaks::Keep), std::string("a\0b", 3));
}

TEST(GbkConversion, InvalidUtf8IsReportedWithItsOffset) {
    const struct {
        std::string_view bytes;
        std::size_t offset;
    } cases[] = {
        {"ab\x80", 2},
        {"a\xC0\x80", 1} /* overlong */,
        {"\xE0\x80\x80", 0},
        {"xy\xED\xA0\x80", 2} /* surrogate */,
        {"\xF4\x90\x80\x80", 0} /* above U+10FFFF */,
        {"\xF5\x80\x80\x80", 0},
        {"\xE4\xB8", 0} /* cut short */,
        {"中\xE4\xB8z", 3},
        {"\xFF", 0},
    };
    // Each case expects the offset of the first byte of the bad sequence. For example, it is 1 for
    // the overlong C0 80 after "a", 2 for the surrogate after "xy", and 3 for the cut-short
    // sequence after the three bytes of "中". Each case gets a fresh SpareCodes, and a case that
    // converts without throwing counts as a failure.
    for (const auto& c : cases) {
        SpareCodes spare;
        try {
            utf8ToGbk(c.bytes, spare, LineBreaksIn::ToCrLf);
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const InvalidUtf8& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.bytes;
        }
    }
}

TEST(GbkConversion, Utf8AndUtf16AgreeOnRandomTexts) {
    std::mt19937 random(11);
    const char32_t alphabet[] = {U'a',  U'Z',  U'\n', U'\r',  U' ',   U'中', U'文', U'😀',
                                 U'𠮷', U'한', U'€',  0xE000, 0x0301, U'Ａ', U'　', U'★'};
    for (int round = 0; round < 200; ++round) {
        std::u32string text;
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];
        std::string utf8;
        // Each character's UTF-8 is made by a round trip through GBK with a SpareCodes of its own,
        // so the test needs no UTF-8 encoder. The whole text is then converted with one SpareCodes
        // and must decode both to the UTF-16 text and back to the same UTF-8.
        for (char32_t c : text) {
            char buffer[4];
            SpareCodes one;
            const std::string piece = gbkToUtf8(utf16ToGbk(utf16(c), one, LineBreaksIn::Keep), one,
                                                LineBreaks::Keep);
            utf8 += piece;
            (void)buffer;
        }
        SpareCodes spare;
        const Text fromUtf8 = utf8ToGbk(utf8, spare, LineBreaksIn::Keep);
        EXPECT_EQ(gbkToUtf16(fromUtf8, spare, LineBreaks::Keep), utf16(text));
        EXPECT_EQ(gbkToUtf8(fromUtf8, spare, LineBreaks::Keep), utf8);
    }
}

TEST(GbkConversion, PiecesConvertLikeTheWhole) {
    std::mt19937 random(5);
    const std::string_view parts[] = {"a",    "\r",   "\n",       "\r\n",   "\xD6\xD0", "\x81\x41",
                                      "\xFF", "\x80", "\xFF\xFF", "\x81\r", " "};
    for (int round = 0; round < 300; ++round) {
        Text text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) text += parts[random() % std::size(parts)];
        SpareCodes spare;
        const std::string whole = gbkToUtf8(text, spare, LineBreaks::CrLfToLf);
        std::string pieced;
        // One SpareCodes serves all the pieces. Because CrLfToLf would treat a "\r\n" split
        // between two pieces differently, each cut from conversionPieceEnd, given a limit 1 to 9
        // bytes ahead, must be past 0 and must leave the pieced output equal to the whole. Parts
        // such as "\x81\r" put a lead byte before "\r", so cuts have to follow the engine's
        // character boundaries.
        for (std::string_view rest = text; !rest.empty();) {
            const std::size_t end = conversionPieceEnd(rest, 1 + random() % 9);
            ASSERT_GT(end, 0u);
            pieced += gbkToUtf8(rest.substr(0, end), spare, LineBreaks::CrLfToLf);
            rest.remove_prefix(end);
        }
        ASSERT_EQ(pieced, whole);
    }
}

TEST(GbkConversion, Utf16PiecesConvertLikeTheWhole) {
    std::mt19937 random(11);
    const std::u16string_view parts[] = {u"a",  u"\r", u"\n", u"\r\n",
                                         u"中", u"😀",  u"𠮷", u"\uE000"};
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += parts[random() % std::size(parts)];
        SpareCodes wholeSpare;
        // The whole and the pieced bytes are decoded, each with its own SpareCodes, and compared
        // as UTF-16 rather than byte for byte. Under ToCrLf, a cut inside a "\r\n" would turn it
        // into "\r\r\n", and a cut inside a surrogate pair would break the character.
        const Text whole = utf16ToGbk(text, wholeSpare, LineBreaksIn::ToCrLf);
        SpareCodes spare;
        Text pieced;
        for (std::u16string_view rest = text; !rest.empty();) {
            const std::size_t end = utf16PieceEnd(rest, 1 + random() % 9);
            ASSERT_GT(end, 0u);
            pieced += utf16ToGbk(rest.substr(0, end), spare, LineBreaksIn::ToCrLf);
            rest.remove_prefix(end);
        }
        ASSERT_EQ(gbkToUtf16(pieced, spare, LineBreaks::Keep),
                  gbkToUtf16(whole, wholeSpare, LineBreaks::Keep));
    }
}

TEST(GbkConversion, Utf8PiecesConvertLikeTheWhole) {
    std::mt19937 random(9);
    const std::string_view parts[] = {"a",      "\r",          "\n",   "\r\n",
                                      "中",     "😀",           "é",    std::string_view("\0", 1),
                                      "\u2029", "abcdefghijk", "\xFF", "\xE4\xB8"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        // Every fourth text has a fault somewhere.
        for (int i = 0; i < length; ++i) text += parts[random() % (round % 4 == 0 ? 12 : 10)];
        SpareCodes wholeSpare;
        std::string whole;
        std::size_t wholeFault = std::string::npos;
        try {
            whole = utf8ToGbk(text, wholeSpare, LineBreaksIn::ToCrLf);
        } catch (const InvalidUtf8& e) {
            wholeFault = e.offset();
        }
        SpareCodes spare;
        std::string pieced;
        std::size_t fault = std::string::npos;
        try {
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t to = utf8PieceEnd(text, from + 1 + random() % 9);
                // This overload converts text[from, to) into `out` and returns the number of bytes
                // written. `out` has room for two bytes per input byte, since a one-byte "\n" or
                // zero character grows to two.
                std::string out(2 * (to - from), '\0');
                pieced += out.substr(0, utf8ToGbk(text, from, to, spare, LineBreaksIn::ToCrLf,
                                                  out.data()));
                from = to;
            }
        } catch (const InvalidUtf8& e) {
            fault = e.offset();
        }
        // The offset thrown from a piece is in terms of the whole text, so it must equal the
        // whole's offset. With no fault, the pieces must join into the whole's bytes.
        ASSERT_EQ(fault, wholeFault) << text;
        if (fault == std::string::npos) {
            ASSERT_EQ(pieced, whole) << text;
        }
    }
}

// Long texts, mostly ASCII and Chinese mixed as in real files, with now and
// then a character that takes another way: the UTF-8 conversion, whichever
// way it takes for a stretch, gives what the UTF-16 one gives.
// Both ways of converting: 64 bytes at a time where the processor allows,
// and character by character.
class BothWays : public ::testing::TestWithParam<bool> {
protected:
    // Each parameter forces vector blocks on or off for the test, and TearDown turns them back on
    // so that later tests run as usual.
    void SetUp() override { allowVectorBlocks(GetParam()); }
    void TearDown() override { allowVectorBlocks(true); }
};
INSTANTIATE_TEST_SUITE_P(GbkConversion, BothWays, ::testing::Values(true, false),
                         [](const auto& way) { return way.param ? "InBlocks" : "ByCharacter"; });

TEST_P(BothWays, LongUtf8TextsAgreeWithUtf16) {
    std::mt19937 random(17);
    const char32_t common[] = {U'a', U'Z', U' ', U'中', U'文', U'。', U'，', U'\n'};
    const char32_t rare[] = {U'\r',  0,      U'é',   U'😀',   U'한', 0xFFFD,
                             0x2029, 0xE000, 0x0800, 0xFFFF, U'Ａ'};
    for (int round = 0; round < 400; ++round) {
        std::u32string text;
        const int length = 60 + static_cast<int>(random() % 600);
        for (int i = 0; i < length; ++i) {
            // About one character in 50 is rare, so long runs of ASCII and Chinese fill whole
            // blocks, with a rare character now and then breaking a run.
            const bool odd = random() % 50 == 0;
            text += odd ? rare[random() % std::size(rare)] : common[random() % std::size(common)];
        }
        std::string utf8;
        for (char32_t c : text) {
            SpareCodes one;
            utf8 += gbkToUtf8(utf16ToGbk(utf16(c), one, LineBreaksIn::Keep), one, LineBreaks::Keep);
        }
        for (const LineBreaksIn breaks :
             {LineBreaksIn::Keep, LineBreaksIn::ToCrLf, LineBreaksIn::LfToCrLf}) {
            SpareCodes fromUtf8;
            SpareCodes fromUtf16;
            // Both conversions must agree under each of the three encode modes, each with fresh
            // SpareCodes.
            ASSERT_EQ(utf8ToGbk(utf8, fromUtf8, breaks), utf16ToGbk(utf16(text), fromUtf16, breaks))
                << round;
        }
        // A stray byte anywhere between characters is found where it is.
        std::size_t at = random() % utf8.size();
        while ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) --at;
        // The insert point is first moved back over continuation bytes (10xxxxxx) to the first
        // byte of a character. That makes the inserted 0x80 or 0xFF the first bad byte, so the
        // thrown offset must be exactly `at`.
        std::string faulty = utf8;
        faulty.insert(at, 1, random() % 2 ? '\x80' : '\xFF');
        SpareCodes spare;
        try {
            utf8ToGbk(faulty, spare, LineBreaksIn::ToCrLf);
            ADD_FAILURE() << "accepted a stray byte at " << at;
        } catch (const InvalidUtf8& e) {
            ASSERT_EQ(e.offset(), at) << round;
        }
    }
}

// The same the other way: long GBK texts, mostly ASCII and Chinese, with now
// and then a code GBK has no character for, a second byte below 0x80, a line
// break cut by nothing: UTF-8 gives what UTF-16 gives.
TEST_P(BothWays, LongGbkTextsAgreeWithUtf16) {
    std::mt19937 random(23);
    const std::string_view common[] = {"a",        " ",    "\xD6\xD0", "\xCE\xC4",
                                       "\xA1\xA3", "\r\n", "\xA8\xA6"};
    const std::string_view rare[] = {"\r",   "\n",       "\x81\x41", "\xFF\xFF",
                                     "\x80", "\xD7\xFA", "\x81\r",   "\xAA\xA1"};
    // Encodes UTF-16 as UTF-8 by hand, independently of the code under test. A high surrogate with
    // a unit after it is joined with that unit as a pair. Any other unit, a lone surrogate
    // included, is encoded as a code point of its own in one to three bytes, and a joined pair in
    // four.
    const auto toUtf8 = [](std::u16string_view text) {
        std::string utf8;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else if (c < 0x800) {
                utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            } else if (c < 0x10000) {
                utf8 += {static_cast<char>(0xE0 | (c >> 12)),
                         static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
            } else {
                utf8 += {static_cast<char>(0xF0 | (c >> 18)),
                         static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                         static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
            }
        }
        return utf8;
    };
    for (int round = 0; round < 400; ++round) {
        Text text;
        const int length = 40 + static_cast<int>(random() % 500);
        // About one part in 300 is rare. The rare parts include a lead before "\r", a trail below
        // 0x80, and a bare "\r" or "\n".
        for (int i = 0; i < length; ++i)
            text += random() % 300 == 0 ? rare[random() % std::size(rare)]
                                        : common[random() % std::size(common)];
        if (round % 3 == 0) text += "\xB0";  // an incomplete character at the end
        // Under each decode mode, the UTF-8 output must equal the UTF-16 output encoded by hand,
        // each with fresh SpareCodes.
        for (const LineBreaks breaks :
             {LineBreaks::Keep, LineBreaks::CrLfToLf, LineBreaks::AllToLf}) {
            SpareCodes forUtf8;
            SpareCodes forUtf16;
            ASSERT_EQ(gbkToUtf8(text, forUtf8, breaks), toUtf8(gbkToUtf16(text, forUtf16, breaks)))
                << round;
        }
    }
}

}  // namespace
}  // namespace nalvic
