#include "ui/chunk_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/gbk_conversion.h"

namespace nalvic {
namespace {

// UTF-8 with line breaks of every kind, Chinese, and characters GBK lacks.
std::string mixedUtf8(std::size_t bytes) {
    const std::string line = "一行中文 text 😀 한국어 𠮷\r\n第二\r孤\n";
    std::string text;
    while (text.size() < bytes) text += line;
    return text;
}

// A text converted a chunk at a time gives what the codec gives for the
// whole text, both ways, however many chunks it takes.
TEST(ChunkConversion, ChunksConvertAsTheWholeText) {
    for (const std::size_t size : {std::size_t{1000}, std::size_t{9} << 20}) {
        SCOPED_TRACE(size);
        const std::string utf8 = mixedUtf8(size);
        SpareCodes spare;
        const Text gbk = chunksToGbk(ChunkedText(utf8), spare);
        EXPECT_EQ(gbk, utf8ToGbk(utf8, spare, LineBreaksIn::Keep));
        const ChunkedText back = gbkToChunks(gbk, spare);
        EXPECT_EQ(back.copy(), utf8);
        EXPECT_EQ(back.units(), utf16Units(utf8));
    }
}

TEST(ChunkConversion, UserTextTakesTheEnginesLineBreaks) {
    const ChunkedText text = userTextToChunks(QString::fromUtf8("a\nb\r\nc\rd\u2029e\u2028f") +
                                              QChar(0xD800) + QStringLiteral("g"));
    EXPECT_EQ(text.copy(), "a\r\nb\r\nc\r\nd\r\ne\u2028f\uFFFDg");
}

// The clipboard takes "\r\n" as "\n" and keeps a lone "\r" or "\n", as
// UTF-16 and as UTF-8, over chunk ends and for any part of the text.
TEST(ChunkConversion, ClipboardTakesLineBreaksAsNewlines) {
    EXPECT_EQ(chunksToClipboardText(ChunkedText("x\r\ny\rz\n"), 0, 7), QStringLiteral("x\ny\rz\n"));
    const std::string utf8 = mixedUtf8(std::size_t{3} << 20);
    const ChunkedText text(utf8);
    ASSERT_GT(text.chunks().size(), 2U);
    const std::size_t from = 6;              // after "一行"
    const std::size_t to = text.size() - 4;  // before "孤\n"
    QString expected = QString::fromUtf8(utf8.substr(from, to - from));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(chunksToClipboardText(text, from, to), expected);
    EXPECT_EQ(chunksToClipboardUtf8(text, from, to), expected.toUtf8());
}

}  // namespace
}  // namespace nalvic
