#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "text/text_array.h"

namespace nalvic {
namespace {

class InsertJob : public testing::AppFixture {
protected:
    Text insert(std::string_view source, int32_t multiLine, std::string_view prefix = "[",
                std::string_view suffix = "]") {
        app.state.multiLineMode = multiLine;
        ui.set(编辑框_插入文本原文本, source);
        ui.set(编辑框_前缀, prefix);
        ui.set(编辑框_后缀, suffix);
        ui.click(按钮_插入文本);
        EXPECT_TRUE(runUntilEnabled(按钮_插入文本));
        return ui.text(编辑框_插入文本改后文本);
    }

    // Many short lines "0".."n-1", enough for the result to arrive in
    // several appends.
    static Text manyLines(int n) {
        Text text;
        for (int i = 0; i < n; ++i) text += std::to_string(i) + "\r\n";
        return text;
    }
};

struct Case {
    const char* source;
    int32_t multiLine;
    const char* prefix;
    const char* suffix;
    const char* expected;
};

TEST_F(InsertJob, ProducesTheAffixedText) {
    const Case cases[] = {
        {"a\r\nb", 1, "[", "]", "[a]\r\n[b]\r\n"},
        {"a\r\nb\r\n", 1, "[", "]", "[a]\r\n[b]\r\n"},
        {"a\r\n\r\nb", 1, "[", "]", "[a]\r\n[]\r\n[b]\r\n"},
        {"\r\n", 1, "[", "]", "[]\r\n"},
        {"", 1, "[", "]", ""},
        {"abc", 1, "[", "]", "[abc]\r\n"},
        {"\xD6\xD0\r\n\xCE\xC4", 1, "<", "\xA1\xA1", "<\xD6\xD0\xA1\xA1\r\n<\xCE\xC4\xA1\xA1\r\n"},
        {"a\r\nb", 0, "[", "]", "[a\r\nb]"},
        {"", 0, "[", "]", "[]"},
        {"", 0, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.source) + " mode " + std::to_string(c.multiLine));
        ui.set(编辑框_插入文本改后文本, "old");
        EXPECT_EQ(insert(c.source, c.multiLine, c.prefix, c.suffix), c.expected);
    }
}

TEST_F(InsertJob, ButtonIsDisabledWhileTheJobRuns) {
    ui.set(编辑框_插入文本原文本, "a");
    ui.click(按钮_插入文本);
    EXPECT_FALSE(ui.enabled(按钮_插入文本));
    ui.click(按钮_插入文本);  // refused: a second job would write into the same box
    ASSERT_TRUE(runUntilEnabled(按钮_插入文本));
    EXPECT_EQ(ui.text(编辑框_插入文本改后文本), "a");
    EXPECT_TRUE(ui.enabled(按钮_打乱));
}

TEST_F(InsertJob, ButtonIsEnabledAgainWhenTheJobCannotStart) {
    jobs.shutdown();
    ui.click(按钮_插入文本);
    EXPECT_TRUE(ui.enabled(按钮_插入文本));
}

TEST_F(InsertJob, LargeSourceGivesEveryLineInOrder) {
    const int n = testing::bySpeed(200000, 50000);
    const Text source = manyLines(n);
    Text expected;
    for (int i = 0; i < n; ++i) expected += "<" + std::to_string(i) + ">\r\n";
    EXPECT_EQ(insert(source, 1, "<", ">"), expected);
}

// While the result grows, text the user puts into the result box stays in
// front of the lines added after it, and a new prefix applies to the lines
// made after the change.
TEST_F(InsertJob, UserEditsDuringTheJobApplyToTheLinesAfterThem) {
    const int n = testing::bySpeed(400000, 100000);
    app.state.multiLineMode = 1;
    ui.set(编辑框_插入文本原文本, manyLines(n));
    ui.set(编辑框_前缀, "old:");
    ui.click(按钮_插入文本);
    ASSERT_TRUE(ui.runUntil([&] { return !ui.text(编辑框_插入文本改后文本).empty(); }));
    ASSERT_FALSE(ui.enabled(按钮_插入文本)) << "the job ended before the edit";
    ui.type(编辑框_插入文本改后文本, "USER\r\n");
    ui.type(编辑框_前缀, "new:");
    ASSERT_TRUE(runUntilEnabled(按钮_插入文本));

    // After the user's text: the lines made after the edit, in order, first
    // with the old prefix (made before the job saw the change), then the new.
    const Text& result = ui.text(编辑框_插入文本改后文本);
    ASSERT_TRUE(result.starts_with("USER\r\n"));
    const TextArray lines = textSplit(std::string_view(result).substr(6), "\r\n");
    ASSERT_GT(lines.count(), 0);
    const int first = n - lines.count();
    EXPECT_GT(first, 0);
    bool sawNew = false;
    for (int i = 0; i < lines.count(); ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        const bool isNew = line.starts_with("new:");
        ASSERT_TRUE(isNew || (!sawNew && line.starts_with("old:"))) << line;
        sawNew = sawNew || isNew;
        ASSERT_EQ(line.substr(4), std::to_string(first + i));
    }
    EXPECT_TRUE(sawNew);
}

TEST_F(InsertJob, ShutdownInTheMiddleStopsWritingIntoTheWindow) {
    app.state.multiLineMode = 1;
    ui.set(编辑框_插入文本原文本, manyLines(testing::bySpeed(400000, 100000)));
    ui.click(按钮_插入文本);
    ASSERT_TRUE(ui.runUntil([&] { return !ui.text(编辑框_插入文本改后文本).empty(); }));
    const Text atClose = ui.text(编辑框_插入文本改后文本);
    EXPECT_LT(closeAndShutDown(), testing::promptShutdown);
    ui.processEvents();
    EXPECT_EQ(ui.text(编辑框_插入文本改后文本), atClose);
}

// A refused insertion leaves the result box as it was.
TEST_F(InsertJob, AResultPastTheLimitIsRefusedBeforeAnyLine) {
    // 70,000 lines with a 4 KB prefix would make some 287 MB.
    Text source;
    for (int i = 0; i < 70000; ++i) source += "\r\n";
    ui.set(编辑框_插入文本改后文本, "old");
    EXPECT_EQ(insert(source, 1, Text(4096, 'p'), ""), "old");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "提示信息");
    EXPECT_NE(ui.messages()[0].text.find("256 MB"), std::string::npos);
    EXPECT_EQ(ui.text(编辑框_插入文本原文本), source) << "the source is kept";
}

TEST_F(InsertJob, AnUnreadableSourceEndsTheJobWithAMessage) {
    ui.makeUnreadable(编辑框_插入文本原文本);
    ui.set(编辑框_插入文本改后文本, "old");
    for (int32_t multiLine : {0, 1}) {
        EXPECT_EQ(insert("x", multiLine), "old");
        EXPECT_NE(ui.messages().back().text.find("6000"), std::string::npos);
    }
    EXPECT_EQ(ui.messages().size(), 2u);
}

}  // namespace
}  // namespace nalvic
