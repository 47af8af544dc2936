/*
 * Checks how the minimum and maximum boxes correct a value typed into one of them. Each case sets
 * both boxes, types into one, and then checks both final texts and how many warnings were shown.
 * The other box must never be written. Some values that break the range are corrected and warned
 * about, such as a maximum at or below the minimum, or a minimum at or above the maximum. Others
 * are fixed silently or left as typed, such as an empty box, text, or a negative minimum.
 */
#include <gtest/gtest.h>

#include "app/handlers.h"
#include "app_fixture.h"

namespace nalvic {
namespace {

struct RangeCase {
    const char* min;
    const char* max;
    ControlName box;  // the box the user changes
    const char* typed;
    // How many warnings the typing must show; each must have the fixed text and title checked
    // below.
    int messages;
    const char* finalMin;
    const char* finalMax;
};

// Labels each case in test output by its starting bounds, the box typed into and the typed text.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.min << "-" << c.max << " " << (c.box == 编辑框_最小值 ? "min" : "max") << " '"
        << c.typed << "'";
}

using RangeBoxFixture = testing::AppFixture;

class RangeBoxes : public testing::AppFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeBoxes, CorrectsTheChangedBox) {
    const auto& c = GetParam();
    ui.set(编辑框_最小值, c.min);
    ui.set(编辑框_最大值, c.max);
    // The box not typed into, whose change count must stay at 0.
    const ControlName other = c.box == 编辑框_最小值 ? 编辑框_最大值 : 编辑框_最小值;
    ui.type(c.box, c.typed);
    EXPECT_EQ(ui.text(编辑框_最小值), c.finalMin);
    EXPECT_EQ(ui.text(编辑框_最大值), c.finalMax);
    EXPECT_EQ(ui.textChangedCount(other), 0) << "the other box is never written";
    ASSERT_EQ(static_cast<int>(ui.messages().size()), c.messages);
    for (const auto& shown : ui.messages()) {
        EXPECT_EQ(shown.text, "区间值不能为负数或为0！");
        EXPECT_EQ(shown.title, "信息：");
    }
}

// Worked example: with a minimum of 5 and a maximum of 9, typing 3 or 5 into the maximum shows one
// warning and the maximum becomes 6, the minimum plus one.
INSTANTIATE_TEST_SUITE_P(, RangeBoxes,
                         ::testing::Values(RangeCase{"1", "2", 编辑框_最小值, "3", 1, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最小值, "2", 1, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最小值, "", 0, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最小值, "0", 0, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最小值, "-", 0, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最大值, "", 0, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最大值, "1", 0, "1", "2"},
                                           RangeCase{"5", "9", 编辑框_最大值, "3", 1, "5", "6"},
                                           RangeCase{"5", "9", 编辑框_最大值, "5", 1, "5", "6"},
                                           RangeCase{"2", "3", 编辑框_最大值, "1", 1, "2", "3"},
                                           RangeCase{"1", "2", 编辑框_最大值, "20", 0, "1", "20"},
                                           RangeCase{"1", "2", 编辑框_最大值, "abc", 0, "1", "2"},
                                           RangeCase{"1", "2", 编辑框_最大值, "\xA3\xB3", 0, "1",
                                                     "\xA3\xB3"},
                                           RangeCase{"3", "9", 编辑框_最小值, "-7", 0, "1", "9"}));

// With a minimum of 2, typing 1 into the maximum shows "2" in that box while the warning is up.
// Afterwards the box holds 3, which is 2 plus 1.
TEST_F(RangeBoxFixture, MaximumShowsTwoBeforeTheMessageThenMinimumPlusOne) {
    ui.set(编辑框_最小值, "2");
    ui.set(编辑框_最大值, "3");
    Text atMessage;
    ui.onMessage = [&](const testing::ShownMessage&) { atMessage = ui.text(编辑框_最大值); };
    ui.type(编辑框_最大值, "1");
    EXPECT_EQ(atMessage, "2");
    EXPECT_EQ(ui.text(编辑框_最大值), "3");
}

}  // namespace
}  // namespace nalvic
