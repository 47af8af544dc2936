/*
 * Tests the replace page. Clicking the button replaces every match in the source and writes the
 * result box once, leaving the source as it was. The ignore-case tick box toggles
 * AppState::caseSensitive and does not run a replacement. A result over 256 MB, or a box that
 * cannot be read, leaves the result box unchanged and shows one message.
 */
#include <gtest/gtest.h>

#include "app/handlers.h"
#include "app_fixture.h"

namespace nalvic {
namespace {

struct ReplacePage : testing::AppFixture {
    // Reads the result right after the click without running the event loop, so the replacement
    // must finish within the click itself.
    Text replace(std::string_view source, std::string_view find, std::string_view replacement) {
        ui.set(编辑框_原文本, source);
        ui.set(编辑框_被替换文本, find);
        ui.set(编辑框_用于替换文本, replacement);
        ui.click(按钮_替换);
        return ui.text(编辑框_改后文本);
    }
};

TEST_F(ReplacePage, MatchesCaseSensitivelyUntilTheBoxIsTicked) {
    EXPECT_EQ(replace("Hello HELLO hello", "hello", "X"), "Hello HELLO X");
    ui.click(选择框_忽略大小写);
    // The first click sets caseSensitive from 1 to 0, so all three spellings match. The second
    // click sets it back.
    EXPECT_EQ(app.state.caseSensitive, 0);
    EXPECT_EQ(replace("Hello HELLO hello", "hello", "X"), "X X X");
    ui.click(选择框_忽略大小写);
    EXPECT_EQ(app.state.caseSensitive, 1);
    EXPECT_EQ(replace("ABC", "abc", "x"), "ABC");
}

TEST_F(ReplacePage, ResultBoxIsWrittenOnceWithTheResult) {
    ui.set(编辑框_改后文本, "old");
    EXPECT_EQ(replace("a-b-c", "-", ""), "abc");
    // One write only: the old text is replaced directly, with no clearing first.
    EXPECT_EQ(ui.textChangedCount(编辑框_改后文本), 1);
    EXPECT_EQ(ui.text(编辑框_原文本), "a-b-c");
}

TEST_F(ReplacePage, TickingTheBoxRunsNoReplacement) {
    ui.set(编辑框_原文本, "a");
    ui.set(编辑框_被替换文本, "a");
    ui.click(选择框_忽略大小写);
    EXPECT_EQ(ui.textChangedCount(编辑框_改后文本), 0);
    EXPECT_TRUE(ui.messages().empty());
}

// A refused replacement leaves the result box as it was.
TEST_F(ReplacePage, AResultPastTheLimitIsRefused) {
    // A refusal is visible because this text survives.
    ui.set(编辑框_改后文本, "old");
    // A megabyte of "a", each replaced by 300 bytes, would make 300 MB.
    EXPECT_EQ(replace(Text(1 << 20, 'a'), "a", Text(300, 'b')), "old");
    EXPECT_EQ(ui.textChangedCount(编辑框_改后文本), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "提示信息");
    EXPECT_NE(ui.messages()[0].text.find("256 MB"), std::string::npos);
    // Growing as far, but with few matches, is fine.
    EXPECT_EQ(replace(Text(1 << 20, 'c') + "a", "a", Text(300, 'b')),
              Text(1 << 20, 'c') + Text(300, 'b'));
}

TEST_F(ReplacePage, AnUnreadableBoxIsReportedAndTheProgramGoesOn) {
    // The message for the unreadable find box must mention GBK, and the program keeps running
    // afterwards.
    ui.makeUnreadable(编辑框_被替换文本);
    ui.set(编辑框_改后文本, "old");
    EXPECT_EQ(replace("a", "a", "b"), "old");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("GBK"), std::string::npos);
}

}  // namespace
}  // namespace nalvic
