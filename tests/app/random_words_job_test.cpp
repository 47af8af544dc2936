#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app_fixture.h"
#include "text/text_array.h"

namespace nalvic {
namespace {

class RandomWordsJob : public testing::AppFixture {
protected:
    // Sets the boxes (the fixed length or the random bounds, after the mode)
    // and generates.
    Text generate(std::string_view source, std::string_view count) {
        ui.set(编辑框_打乱原文本, source);
        ui.set(编辑框_输出条数, count);
        ui.click(按钮_随机组词);
        EXPECT_TRUE(runUntilEnabled(按钮_随机组词));
        return ui.text(编辑框_随机组词文本);
    }

    void randomLength(std::string_view low, std::string_view high) {
        ui.click(单选框_随机词位数);
        ui.set(编辑框_最小值, low);
        ui.set(编辑框_最大值, high);
    }

    void startAndShutDown(std::string_view source, std::string_view count) {
        ui.set(编辑框_打乱原文本, source);
        ui.set(编辑框_输出条数, count);
        ui.click(按钮_随机组词);
        ui.runUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_LT(closeAndShutDown(), testing::promptShutdown);
        ui.processEvents();
        EXPECT_EQ(ui.text(编辑框_随机组词文本), "");
    }

    static std::vector<std::string> lines(const Text& result) {
        EXPECT_TRUE(result.empty() || result.ends_with("\r\n"));
        const TextArray split = textSplit(result, "\r\n");
        std::vector<std::string> out;
        for (int i = 0; i < split.count(); ++i)
            out.emplace_back(split[static_cast<std::size_t>(i)]);
        return out;
    }
};

TEST_F(RandomWordsJob, FixedLengthWordsFromThePool) {
    const Text result = generate("ab", "3");
    ASSERT_EQ(result.size(), 12u);
    for (const auto& word : lines(result))
        EXPECT_TRUE(word.size() == 2 && word.find_first_not_of("ab") == std::string::npos) << word;

    ui.set(编辑框_固定词个数, "4");
    EXPECT_EQ(generate("x", "2"), "xxxx\r\nxxxx\r\n");
    EXPECT_EQ(ui.progressMaximum(), 2);
    EXPECT_EQ(ui.progressPosition(), 2);
    EXPECT_TRUE(ui.messages().empty());
}

// The result reaches the box in one write, once it is whole, a single very
// long word included.
TEST_F(RandomWordsJob, LargeResultsArriveWhole) {
    ui.set(编辑框_固定词个数, "300000");
    const Text longWord(300000, 'x');
    EXPECT_EQ(generate("x", "2"), longWord + "\r\n" + longWord + "\r\n");
    EXPECT_EQ(ui.textChangedCount(编辑框_随机组词文本), 1);

    ui.set(编辑框_固定词个数, "1");
    ui.set(编辑框_随机组词文本, "typed");
    const Text many = generate("y", "20000");
    EXPECT_EQ(many.size(), 60000u);
    EXPECT_EQ(many.find_first_not_of("y\r\n"), Text::npos);
}

TEST_F(RandomWordsJob, WordsAreMadeOfWholeFoldedCharacters) {
    ui.set(编辑框_固定词个数, "3");
    for (const auto& word : lines(generate("\xA3\xE1\xA3\xE2", "20")))  // full-width "ab"
        EXPECT_TRUE(word.size() == 3 && word.find_first_not_of("ab") == std::string::npos) << word;
    const std::set<std::string> chinese{"\xD6\xD0", "\xCE\xC4"};
    for (const auto& word : lines(generate("\xD6\xD0\xCE\xC4", "20"))) {
        ASSERT_EQ(word.size(), 6u);
        for (std::size_t i = 0; i < 6; i += 2)
            EXPECT_TRUE(chinese.contains(word.substr(i, 2))) << word;
    }
}

// The pool leaves out the source's line breaks: one word a line, of every
// other character, spaces included.
TEST_F(RandomWordsJob, WordsNeverHoldALineBreak) {
    ui.set(编辑框_固定词个数, "3");
    const auto words = lines(generate("ab\r\n c\r\n\r\nd\ne\rf\r\n", "1000"));
    ASSERT_EQ(words.size(), 1000u);
    std::set<char> drawn;
    for (const auto& word : words) {
        ASSERT_EQ(word.size(), 3u) << word;
        drawn.insert(word.begin(), word.end());
    }
    EXPECT_EQ(drawn, (std::set<char>{'a', 'b', ' ', 'c', 'd', 'e', 'f'}));

    // Line breaks alone are no characters to draw from.
    ui.set(编辑框_随机组词文本, "kept");
    EXPECT_EQ(generate("\r\n\r\n\n", "3"), "kept");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "原文本为空，无法随机组词。");
}

TEST_F(RandomWordsJob, RandomLengthStaysWithinTheBounds) {
    randomLength("3", "3");
    for (const auto& word : lines(generate("abc", "50"))) EXPECT_EQ(word.size(), 3u) << word;
    EXPECT_EQ(ui.progressPosition(), 50);

    randomLength("1", "2");
    std::set<std::size_t> sizes;
    for (const auto& word : lines(generate("abc", "200"))) sizes.insert(word.size());
    EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2}));
}

TEST_F(RandomWordsJob, ProgressFollowsTheWordCount) {
    randomLength("1", "1");
    generate("a", "40000");
    EXPECT_EQ(ui.progressMaximum(), 32767);
    EXPECT_EQ(ui.progressPosition(), 32767);

    // No words: the segmentation stage leaves the bar at 0 and the maximum
    // becomes 0, in either mode.
    for (const char* count : {"0", "", "-3", "abc"}) {
        SCOPED_TRACE(count);
        ui.setProgressPosition(进度条_打乱重排, 9);
        EXPECT_EQ(generate("a", count), "");
        EXPECT_EQ(ui.progressMaximum(), 0);
        EXPECT_EQ(ui.progressPosition(), 0);
    }
    ui.click(单选框_固定词位数);
    ui.setProgressPosition(进度条_打乱重排, 9);
    EXPECT_EQ(generate("a", "0"), "");
    EXPECT_EQ(ui.progressPosition(), 0);
}

TEST_F(RandomWordsJob, EmptyPoolMakesNoWordsAndSaysWhy) {
    ui.set(编辑框_随机组词文本, "typed");
    EXPECT_EQ(generate("", "3"), "typed");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "原文本为空，无法随机组词。");
    EXPECT_EQ(ui.messages()[0].title, "提示信息");
    EXPECT_TRUE(ui.enabled(按钮_打乱));

    randomLength("1", "2");
    EXPECT_EQ(generate("\xB0", "3"), "typed");  // folds to nothing
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.textChangedCount(编辑框_随机组词文本), 0);
}

TEST_F(RandomWordsJob, ZeroLengthGivesBareLinesEvenFromAnEmptyPool) {
    ui.set(编辑框_固定词个数, "0");
    EXPECT_EQ(generate("", "2"), "\r\n\r\n");
    randomLength("-4", "0");
    EXPECT_EQ(generate("", "3"), "\r\n\r\n\r\n");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RandomWordsJob, DeduplicationKeepsEveryWordOnceAndGivesUp) {
    app.state.dedupeWords = 1;
    // Only four distinct words of two characters exist in "ab".
    const auto few = lines(generate("ab", "1000"));
    EXPECT_EQ(std::set<std::string>(few.begin(), few.end()),
              (std::set<std::string>{"aa", "ab", "ba", "bb"}));
    EXPECT_EQ(few.size(), 4u);

    randomLength("1", "3");
    const auto many = lines(generate("abcdefghijklmnopqrstuvwxyz", "2000"));
    EXPECT_EQ(many.size(), 2000u);
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), 2000u);

    app.state.dedupeWords = 0;
    EXPECT_EQ(lines(generate("ab", "1000")).size(), 1000u);
}

// Fewer distinct words than asked for: the words made are written, then a
// message tells how many were made of how many asked.
TEST_F(RandomWordsJob, DeduplicationShortfallIsTold) {
    app.state.dedupeWords = 1;
    ui.set(编辑框_固定词个数, "1");
    Text shownWith;
    ui.onMessage = [&](const testing::ShownMessage&) { shownWith = ui.text(编辑框_随机组词文本); };
    const auto words = lines(generate("\xBC\xD7\xD2\xD2\xB1\xFB", "10"));  // 甲乙丙
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()),
              (std::set<std::string>{"\xBC\xD7", "\xD2\xD2", "\xB1\xFB"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "提示信息");
    EXPECT_EQ(ui.messages()[0].text, "去重后只生成了 3 个不同的词语，少于要求的 10 个。");
    EXPECT_EQ(shownWith, ui.text(编辑框_随机组词文本));

    // As many as asked: nothing to tell.
    generate("\xBC\xD7\xD2\xD2\xB1\xFB", "3");
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(RandomWordsJob, DeduplicationIsTakenAtTheStartOfAGeneration) {
    ui.set(编辑框_固定词个数, "1");
    ui.set(编辑框_打乱原文本, "a");
    ui.set(编辑框_输出条数, "5");
    ui.click(按钮_随机组词);
    app.state.dedupeWords = 1;  // after the click, before the generation stage runs
    ASSERT_TRUE(runUntilEnabled(按钮_随机组词));
    EXPECT_EQ(ui.text(编辑框_随机组词文本), "a\r\n");
}

TEST_F(RandomWordsJob, NewBoundsApplyToTheWordsMadeAfterThem) {
    randomLength("1", "1");
    ui.set(编辑框_打乱原文本, "x");
    const int count = testing::bySpeed(3'000'000, 150'000);
    ui.set(编辑框_输出条数, std::to_string(count));
    ui.click(按钮_随机组词);
    ASSERT_TRUE(ui.runUntil([&] { return ui.progressPosition() > 0; }));
    ASSERT_FALSE(ui.enabled(按钮_随机组词)) << "the job ended before the change";
    ui.set(编辑框_最大值, "2");
    ui.set(编辑框_最小值, "2");
    ASSERT_TRUE(runUntilEnabled(按钮_随机组词));

    const auto words = lines(ui.text(编辑框_随机组词文本));
    ASSERT_EQ(words.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(words.front(), "x");
    EXPECT_EQ(words.back(), "xx");
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));  // all "x", then all "xx"
}

// A result past the limit is refused with a message, at once where the
// numbers already say so, or as soon as it grows past it; the program and
// every box's text survive either way.
TEST_F(RandomWordsJob, ResultsPastTheLimitAreRefused) {
    const struct {
        const char* count;
        const char* fixedLength;  // nullptr: random length from 1 to 2000000000
    } cases[] = {
        {"999999999", "2"},
        {"99999999999", "2"},  // reads as 1215752191
        {"1", "2000000000"},
        {"100000", nullptr},
    };
    int refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Growing to the limit draws 256 million characters: too slow for
        // a sanitizer build.
        if (testing::sanitized && !c.fixedLength) continue;
        ++refused;
        if (c.fixedLength) {
            ui.click(单选框_固定词位数);
            ui.set(编辑框_固定词个数, c.fixedLength);
        } else {
            randomLength("1", "2000000000");
        }
        ui.set(编辑框_随机组词文本, "old");
        EXPECT_EQ(generate("ab", c.count), "old");
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().title, "提示信息");
        EXPECT_NE(ui.messages().back().text.find("256 MB"), std::string::npos);
        EXPECT_EQ(ui.text(编辑框_打乱原文本), "ab");
        EXPECT_FALSE(ui.readOnly(编辑框_随机组词文本));
    }
    EXPECT_EQ(ui.messages().size(), static_cast<std::size_t>(refused));
}

TEST_F(RandomWordsJob, AnUnreadableSourceEndsTheJobWithAMessage) {
    ui.makeUnreadable(编辑框_打乱原文本);
    EXPECT_EQ(generate("x", "3"), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.enabled(按钮_打乱));
}

// Long jobs, very many words or one very long word: a shutdown ends them
// quickly, and nothing more reaches the window.
TEST_F(RandomWordsJob, ShutdownDuringVeryManyWords) {
    ui.set(编辑框_固定词个数, "1");
    startAndShutDown("x", "80000000");
}

TEST_F(RandomWordsJob, ShutdownDuringOneVeryLongWord) {
    ui.set(编辑框_固定词个数, "250000000");
    startAndShutDown("x", "1");
}

}  // namespace
}  // namespace nalvic
