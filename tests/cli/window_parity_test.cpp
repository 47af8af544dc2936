// The tool gives, byte for byte, what the window's result box holds for the
// same text and options: the window on its test fake, the tool as a
// process, both on GBK bytes.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "codec/gbk_conversion.h"
#include "text/random.h"
#include "tool_process.h"

namespace nalvic {
namespace {

// A text for both sides: the window's boxes hold GBK; the tool's arguments
// are UTF-8.
struct Words {
    std::string utf8;
    Text gbk() const {
        SpareCodes spare;
        return utf8ToGbk(utf8, spare, LineBreaksIn::Keep);
    }
};

// A source with what matters to the engine: two-byte characters, a second
// byte that is an ASCII letter, full-width forms, line breaks. (The tool
// refuses bytes that are not GBK, which the window takes as they come.)
const Text kMixed =
    "abc ABC aBc\r\n\xD6\xD0\xCE\xC4"
    "abc\r\n\x81\x41\x81\x61 \xA3\xC1\xA3\xE2\xA1\xA1x\r\n\r\nend";

Text longMixed(int repeats) {
    Text text;
    for (int i = 0; i < repeats; ++i) text += kMixed + std::to_string(i);
    return text;
}

// Many short lines, some empty, one with a lone "\r" inside.
Text manyLines(int count) {
    Text text;
    for (int i = 0; i < count; ++i)
        text += (i % 5 == 0 ? "" : "\xD0\xD0" + std::to_string(i)) + (i == 7 ? "\ra" : "") + "\r\n";
    return text;
}

class WindowParity : public testing::AppFixture {
protected:
    // The tool on GBK bytes, keeping the engine's "\r\n" as the window's
    // result box does.
    static std::string tool(QStringList arguments, const Text& source) {
        return toolRun(std::move(arguments), source).out;
    }
    static testing::ToolRun toolRun(QStringList arguments, const Text& source) {
        arguments << "--encoding"
                  << "gbk"
                  << "--crlf";
        testing::ToolRun run = testing::runTool(arguments, source);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    // The window seeds from the tick count plus a process-wide counter that
    // each seeding advances; the tick source is set so that the seed comes
    // out as `seed`. Only these tests seed in this process.
    static void seedWindowWith(uint32_t seed) {
        static uint32_t counter = 0;
        const uint32_t ticks = seed - counter;
        setTickSource([ticks] { return ticks; });
        counter += (seed & 0xFFu) + 100u;
    }

    void TearDown() override { setTickSource({}); }
};

TEST_F(WindowParity, Replace) {
    const struct {
        Text source;
        Words find;
        Words replacement;
        bool ignoreCase;
    } cases[] = {
        {kMixed, {"abc"}, {"XYZ"}, false},
        {kMixed, {"abc"}, {"XYZ"}, true},
        {kMixed, {"中文"}, {"汉字"}, false},
        {kMixed, {"\r\n"}, {""}, false},
        {kMixed, {"a"}, {"aa"}, true},             // the replacement is never rescanned
        {"\x81\x41\x81\x61", {"a"}, {"!"}, true},  // second bytes are never a match's start
        {"", {"a"}, {"b"}, false},
        {longMixed(2000), {"Abc"}, {"<>"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find.utf8 + (c.ignoreCase ? " ignoring case" : ""));
        app.state.caseSensitive = c.ignoreCase ? 0 : 1;
        ui.set(编辑框_原文本, c.source);
        ui.set(编辑框_被替换文本, c.find.gbk());
        ui.set(编辑框_用于替换文本, c.replacement.gbk());
        ui.click(按钮_替换);
        QStringList arguments{"replace", QString::fromStdString(c.find.utf8),
                              QString::fromStdString(c.replacement.utf8)};
        if (c.ignoreCase) arguments << "-i";
        EXPECT_EQ(tool(arguments, c.source), ui.text(编辑框_改后文本));
    }
}

TEST_F(WindowParity, Insert) {
    const struct {
        Text source;
        Words prefix;
        Words suffix;
        bool perLine;
    } cases[] = {
        {kMixed, {"["}, {"]"}, false},
        {kMixed, {"["}, {"]"}, true},
        {"a\r\n\r\nb\r\n", {"前"}, {"后"}, true},
        {"", {"["}, {"]"}, true},
        {"", {"["}, {"]"}, false},
        {longMixed(3000), {"> "}, {""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.source.substr(0, 20)) +
                     (c.perLine ? " per line" : ""));
        app.state.multiLineMode = c.perLine ? 1 : 0;
        ui.set(编辑框_插入文本原文本, c.source);
        ui.set(编辑框_前缀, c.prefix.gbk());
        ui.set(编辑框_后缀, c.suffix.gbk());
        ui.click(按钮_插入文本);
        ASSERT_TRUE(runUntilEnabled(按钮_插入文本));
        QStringList arguments{"insert", "--prefix", QString::fromStdString(c.prefix.utf8),
                              "--suffix", QString::fromStdString(c.suffix.utf8)};
        if (c.perLine) arguments << "--per-line";
        EXPECT_EQ(tool(arguments, c.source), ui.text(编辑框_插入文本改后文本));
    }
}

TEST_F(WindowParity, Shuffle) {
    for (const Text& source : {Text("abcd"), kMixed, longMixed(500), manyLines(9000), Text()}) {
        SCOPED_TRACE(source.size());
        ui.set(编辑框_打乱原文本, source);
        ui.click(按钮_打乱);
        ASSERT_TRUE(runUntilEnabled(按钮_打乱));
        EXPECT_EQ(tool({"shuffle"}, source), ui.text(编辑框_打乱重排文本));
    }
}

TEST_F(WindowParity, WordsUnderOneSeed) {
    const struct {
        Text source;
        int count;
        int length;  // 0: a length between low and high
        int low;
        int high;
        bool dedupe;
        uint32_t seed;
    } cases[] = {
        {kMixed, 50, 3, 0, 0, false, 7},
        {kMixed, 200, 0, 1, 4, false, 12345},
        {kMixed, 300, 0, 1, 2, true, 99},  // gives up once no new word comes
        {longMixed(100), 20000, 2, 0, 0, true, 4000000000u},
        {"ab", 1000, 2, 0, 0, true, 1},
        {"x", 3, 0, 0, 0, false, 5},                  // zero-length words: bare lines
        {manyLines(3000), 2000, 0, 1, 5, false, 31},  // the line breaks are no characters
        {longMixed(1000), 3000, 3, 0, 0, false, 8},   // a pool of more than 32768
        {"a\r\nb\r\n", 10, 1, 0, 0, true, 2},         // two words of ten, and a notice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        ui.set(编辑框_打乱原文本, c.source);
        ui.set(编辑框_输出条数, std::to_string(c.count));
        if (c.length > 0 || (c.low == 0 && c.high == 0)) {
            ui.click(单选框_固定词位数);
            ui.set(编辑框_固定词个数, std::to_string(c.length));
        } else {
            ui.click(单选框_随机词位数);
            ui.set(编辑框_最小值, std::to_string(c.low));
            ui.set(编辑框_最大值, std::to_string(c.high));
        }
        app.state.dedupeWords = c.dedupe ? 1 : 0;
        seedWindowWith(c.seed);
        const std::size_t messagesBefore = ui.messages().size();
        ui.click(按钮_随机组词);
        ASSERT_TRUE(runUntilEnabled(按钮_随机组词));

        QStringList arguments{"words", "--count", QString::number(c.count), "--seed",
                              QString::number(c.seed)};
        if (c.length > 0 || (c.low == 0 && c.high == 0))
            arguments << "--length" << QString::number(c.length);
        else
            arguments << "--min" << QString::number(c.low) << "--max" << QString::number(c.high);
        if (c.dedupe) arguments << "--dedupe";
        const Text window = ui.text(编辑框_随机组词文本);
        ASSERT_FALSE(window.empty());
        const testing::ToolRun run = toolRun(arguments, c.source);
        EXPECT_EQ(run.out, window);
        // A shortfall is told alike: in a message, and on standard error.
        const bool told = ui.messages().size() > messagesBefore;
        EXPECT_EQ(run.err, told ? "nalvic-text: " + ui.messages().back().text + "\n" : "");
    }
}

}  // namespace
}  // namespace nalvic
