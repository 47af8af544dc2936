/*
 * Runs one parameterised suite over the two tick boxes, each tied to an atomic flag in AppState
 * and to its explanation text. Each click flips the flag between 1 and 0, and a message is shown
 * only on the clicks that tick the box. A second test checks the order: the flag already reads 1
 * when the message appears.
 */
#include <gtest/gtest.h>

#include "app/handlers.h"
#include "app_fixture.h"

namespace nalvic {
namespace {

struct OptionBox {
    ControlName box;
    // A pointer to an atomic member of AppState, so the same test body can read either flag.
    std::atomic<int32_t> AppState::*flag;
    std::string_view message;
};

void PrintTo(const OptionBox& box, std::ostream* os) { *os << box.box; }

class OptionBoxes : public testing::AppFixture, public ::testing::WithParamInterface<OptionBox> {
protected:
    // Reads the current case's flag through the member pointer.
    int32_t flag() { return (app.state.*GetParam().flag).load(); }
};

TEST_P(OptionBoxes, TickingSetsTheFlagAndExplainsEveryTime) {
    const auto& box = GetParam();
    EXPECT_EQ(flag(), 0);
    ui.click(box.box);
    EXPECT_EQ(flag(), 1);
    ui.click(box.box);
    EXPECT_EQ(flag(), 0);
    ui.click(box.box);
    EXPECT_EQ(flag(), 1);
    // There are three clicks but only two of them tick the box (0 to 1), so two messages are
    // expected.
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const auto& shown : ui.messages()) {
        EXPECT_EQ(shown.text, box.message);
        EXPECT_EQ(shown.title, "提示信息");
    }
}

TEST_P(OptionBoxes, FlagIsSetBeforeTheMessageIsShown) {
    int32_t seen = -1;
    // Records the flag's value at the moment the message is shown.
    ui.onMessage = [&](const testing::ShownMessage&) { seen = flag(); };
    ui.click(GetParam().box);
    EXPECT_EQ(seen, 1);
}

INSTANTIATE_TEST_SUITE_P(
    , OptionBoxes,
    ::testing::Values(
        OptionBox{
            选择框_多文本, &AppState::multiLineMode,
            "原文本通过多行设置来批量添加前后缀内容。每一个换行为一个文本，不选中则默认原文本为单文本"},
        OptionBox{选择框_去重, &AppState::dedupeWords,
                  "对生成词语进行去重操作，会影响生成词语的速度"}));

}  // namespace
}  // namespace nalvic
