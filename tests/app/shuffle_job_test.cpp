#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "text/characters.h"
#include "text/shuffle.h"

namespace nalvic {
namespace {

class ShuffleJob : public testing::AppFixture {
protected:
    Text shuffle(std::string_view source) {
        ui.set(编辑框_打乱原文本, source);
        ui.click(按钮_打乱);
        EXPECT_TRUE(runUntilEnabled(按钮_打乱));
        return ui.text(编辑框_打乱重排文本);
    }

    // n one-byte characters cycling through the printable ASCII range.
    static Text cycling(int n) {
        Text text;
        for (int i = 0; i < n; ++i) text += static_cast<char>(0x21 + i % 94);
        return text;
    }

    static Text sorted(Text text) {
        std::sort(text.begin(), text.end());
        return text;
    }
};

TEST_F(ShuffleJob, ShufflesTheSameTextTheSameWay) {
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"x", "x"},
        {"abcd", "bdac"},
        {"abcdefgh", "bcgaefdh"},
        {"\xA3\xE1\xA3\xE2", "ba"},  // full-width letters come out half width
        {"a\xB0", "a"},              // a lone lead byte at the end is gone
        {"\xD6\xD0"
         "a",
         "a\xD6\xD0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(shuffle(c.source), c.expected);
        EXPECT_EQ(shuffle(c.source), c.expected) << "second press";
        EXPECT_EQ(ui.text(编辑框_打乱原文本), c.source);
    }
}

TEST_F(ShuffleJob, CharactersNeverLeaveTheirBlockOf3000) {
    for (int n : {3000, 3001, 7000}) {
        SCOPED_TRACE(n);
        const Text source = cycling(n);
        const Text result = shuffle(source);
        ASSERT_EQ(result.size(), source.size());
        EXPECT_NE(result.substr(0, 3000), source.substr(0, 3000));
        for (std::size_t start = 0; start < source.size(); start += 3000)
            EXPECT_EQ(sorted(result.substr(start, 3000)), sorted(source.substr(start, 3000)))
                << "block at " << start;
    }
}

// A large result reaches the box in one write, once it is whole (until
// then the box keeps what it held): exactly what the engine makes of the
// text on a fresh thread.
TEST_F(ShuffleJob, LargeTextWithLineBreaksArrivesWhole) {
    Text source;
    for (int i = 0; source.size() < 2'000'000; ++i) {
        source += cycling(i % 40);
        source += i % 7 == 0 ? "\xB0\n\xD6\xD0" : "\r\n";  // a lead byte before a line feed
    }
    Text expected;
    std::thread([&] {
        Text folded = source;
        TextArray chars;
        TextArray shuffled;
        segmentCharacters(folded, chars);
        shuffleAllBlocks(chars, shuffled);
        expected = joinElements(shuffled);
    }).join();
    ui.set(编辑框_打乱重排文本, "old");
    ui.set(编辑框_打乱原文本, source);
    ui.click(按钮_打乱);
    ASSERT_TRUE(ui.runUntil([&] { return ui.progressMaximum() != 100; }));
    EXPECT_EQ(ui.text(编辑框_打乱重排文本), "old");
    ASSERT_TRUE(runUntilEnabled(按钮_打乱));
    EXPECT_EQ(ui.text(编辑框_打乱重排文本), expected);
    EXPECT_EQ(ui.textChangedCount(编辑框_打乱重排文本), 1);
}

TEST_F(ShuffleJob, ListsAndProgressAfterAShuffle) {
    shuffle("ab\r\n");  // the line break is one character
    EXPECT_EQ(ui.progressMaximum(), 3);
    EXPECT_EQ(ui.progressPosition(), 3);
    EXPECT_EQ(arrayCount(app.state.charList), 0);
    EXPECT_EQ(arrayCount(app.state.shuffledList), 3);

    // An empty source sets the maximum to 0 and writes no position.
    ui.set(编辑框_打乱重排文本, "old");
    EXPECT_EQ(shuffle(""), "");
    EXPECT_EQ(ui.progressMaximum(), 0);
    EXPECT_EQ(ui.progressPosition(), 3);
    EXPECT_EQ(arrayCount(app.state.shuffledList), 0);

    // More elements than the bar holds: it ends full.
    shuffle(cycling(40000));
    EXPECT_EQ(ui.progressMaximum(), 32767);
    EXPECT_EQ(ui.progressPosition(), 32767);
}

// Nobody sees, copies or edits the result before it is whole.
TEST_F(ShuffleJob, HoldsItsButtonsAndResultBoxUntilTheLastStageEnds) {
    ui.set(编辑框_打乱原文本, "abcd");
    ui.set(编辑框_随机组词文本, "words");
    ui.click(按钮_打乱);
    for (ControlName button : {按钮_打乱, 按钮_随机组词, 按钮_复制打乱文本, 按钮_清空打乱文本})
        EXPECT_FALSE(ui.enabled(button)) << button.utf8;
    EXPECT_TRUE(ui.readOnly(编辑框_打乱重排文本));
    EXPECT_TRUE(ui.enabled(按钮_插入文本));
    EXPECT_TRUE(ui.enabled(按钮_清空随机组词));
    ui.click(按钮_随机组词);  // refused while the shuffle uses the lists
    ui.type(编辑框_打乱重排文本, "typed");
    ASSERT_TRUE(runUntilEnabled(按钮_打乱));
    for (ControlName button : {按钮_随机组词, 按钮_复制打乱文本, 按钮_清空打乱文本})
        EXPECT_TRUE(ui.enabled(button)) << button.utf8;
    EXPECT_FALSE(ui.readOnly(编辑框_打乱重排文本));
    EXPECT_EQ(ui.text(编辑框_打乱重排文本), "bdac");
    EXPECT_EQ(ui.text(编辑框_随机组词文本), "words");
}

// A refused shuffle leaves the result box as it was.
TEST_F(ShuffleJob, AnUnreadableSourceEndsTheJobWithAMessage) {
    ui.makeUnreadable(编辑框_打乱原文本);
    ui.set(编辑框_打乱重排文本, "old");
    EXPECT_EQ(shuffle("x"), "old");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "提示信息");
    EXPECT_FALSE(ui.readOnly(编辑框_打乱重排文本));
}

TEST_F(ShuffleJob, ButtonsAreEnabledAgainWhenTheJobCannotStart) {
    jobs.shutdown();
    ui.click(按钮_打乱);
    EXPECT_TRUE(ui.enabled(按钮_打乱));
    EXPECT_TRUE(ui.enabled(按钮_随机组词));
}

TEST_F(ShuffleJob, ShutdownInTheMiddleEndsQuicklyAndWritesNothing) {
    ui.set(编辑框_打乱原文本, cycling(testing::bySpeed(4'000'000, 500'000)));
    ui.click(按钮_打乱);
    // Serve the read of the source; the stages then work on their own.
    ui.runUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_LT(closeAndShutDown(), testing::promptShutdown);
    ui.processEvents();
    EXPECT_EQ(ui.text(编辑框_打乱重排文本), "");
}

// Whichever stage a large shuffle is in, a shutdown ends it promptly.
class ShuffleShutdown : public testing::AppFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShuffleShutdown, EndsPromptlyInEveryStage) {
    Text source;
    const std::size_t size = testing::bySpeed(60'000'000, 6'000'000);
    while (source.size() < size) source += "\xD6\xD0\xCE\xC4 text \xA3\xC1\r\n";
    ui.set(编辑框_打乱原文本, source);
    ui.click(按钮_打乱);
    ui.runUntil([] { return false; }, std::chrono::milliseconds(GetParam()));
    EXPECT_LT(closeAndShutDown(), testing::promptShutdown);
}

INSTANTIATE_TEST_SUITE_P(AfterMilliseconds, ShuffleShutdown, ::testing::Values(1, 50, 150, 400));

}  // namespace
}  // namespace nalvic
