// The word-length range boxes, typed into as a user does.
#include <QClipboard>

#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::MessageCatcher;

// How the test changes the box: select all and type, select all and delete, type after the last
// character, or paste the clipboard over everything.
enum class Edit { TypeOver, Empty, TypeAtEnd, Paste };

// One case: the starting minimum and maximum, the box edited, the edit and its text, how many
// messages must appear and what both boxes show at the end.
struct RangeEdit {
    const char* min;
    const char* max;
    ControlName box;
    Edit edit;
    const char* text;  // UTF-8
    int messages;
    const char* finalMin;
    const char* finalMax;
};

// gtest prints each parameter with this, so a failing case is named like "1-2 min type-over '3'".
void PrintTo(const RangeEdit& c, std::ostream* os) {
    static const char* const edits[] = {"type-over", "empty", "type-at-end", "paste"};
    *os << c.min << "-" << c.max << " " << (c.box == 编辑框_最小值 ? "min" : "max") << " "
        << edits[static_cast<int>(c.edit)] << " '" << c.text << "'";
}

// Every case starts on the third page, where the range boxes live.
class RangeBoxesUi : public testing::WindowTest, public ::testing::WithParamInterface<RangeEdit> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window().pages()->showPage(2);
    }
};

TEST_P(RangeBoxesUi, CorrectsWhatTheUserTyped) {
    const RangeEdit& c = GetParam();
    // The maximum first, so that the pair stays valid on the way.
    write(编辑框_最大值, c.max);
    write(编辑框_最小值, c.min);
    MessageCatcher messages;
    QString shownAtMessage;
    // The box's text is recorded when a message appears, while the dialog is still open.
    messages.onCaught = [&] { shownAtMessage = shown(c.box); };
    auto* box = find<QLineEdit>(c.box);
    box->setFocus();
    // Each edit goes through real key events or a paste, so the box's input handling runs as it
    // does for a user.
    switch (c.edit) {
    case Edit::TypeOver:
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(c.text));
        break;
    case Edit::Empty:
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case Edit::TypeAtEnd:
        box->end(false);
        QTest::keyClicks(box, QString::fromUtf8(c.text));
        break;
    case Edit::Paste:
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        box->selectAll();
        box->paste();
        break;
    }
    EXPECT_EQ(shown(编辑框_最小值), QString::fromUtf8(c.finalMin));
    EXPECT_EQ(shown(编辑框_最大值), QString::fromUtf8(c.finalMax));
    // Every message must carry the text saying a range value may not be negative or 0, under the
    // default title.
    ASSERT_EQ(static_cast<int>(messages.caught.size()), c.messages);
    for (const auto& m : messages.caught) {
        EXPECT_EQ(m.text, QStringLiteral("区间值不能为负数或为0！"));
        EXPECT_EQ(m.title, QStringLiteral("信息："));
    }
}

// A minimum typed at or above the maximum brings one message and restores 1; a maximum typed as 3
// or 5 over a minimum of 5 brings one message and becomes 6; 0, "-", emptying, typing 0 after 2
// and pasting "abc" bring no message, and "abc" is not kept while a pasted full-width digit is.
INSTANTIATE_TEST_SUITE_P(
    , RangeBoxesUi,
    ::testing::Values(RangeEdit{"1", "2", 编辑框_最小值, Edit::TypeOver, "3", 1, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最小值, Edit::TypeOver, "2", 1, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最小值, Edit::Empty, "", 0, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最小值, Edit::TypeOver, "0", 0, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最小值, Edit::TypeOver, "-", 0, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最大值, Edit::Empty, "", 0, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最大值, Edit::TypeOver, "1", 0, "1", "2"},
                      RangeEdit{"5", "9", 编辑框_最大值, Edit::TypeOver, "3", 1, "5", "6"},
                      RangeEdit{"5", "9", 编辑框_最大值, Edit::TypeOver, "5", 1, "5", "6"},
                      RangeEdit{"2", "3", 编辑框_最大值, Edit::TypeOver, "1", 1, "2", "3"},
                      RangeEdit{"1", "2", 编辑框_最大值, Edit::TypeAtEnd, "0", 0, "1", "20"},
                      RangeEdit{"1", "2", 编辑框_最大值, Edit::Paste, "abc", 0, "1", "2"},
                      RangeEdit{"1", "2", 编辑框_最大值, Edit::Paste, "３", 0, "1", "３"}));

using RangeBoxOrder = testing::WindowTest;

TEST_F(RangeBoxOrder, MaximumReadsTwoWhileTheMessageIsShown) {
    window().pages()->showPage(2);
    write(编辑框_最大值, "3");
    write(编辑框_最小值, "2");
    MessageCatcher messages;
    QString atMessage;
    // The maximum is read at the moment the message appears; it shows 2 then, and 3 once the
    // message is gone.
    messages.onCaught = [&] { atMessage = shown(编辑框_最大值); };
    auto* box = find<QLineEdit>(编辑框_最大值);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1"));
    EXPECT_EQ(atMessage, QStringLiteral("2"));
    EXPECT_EQ(shown(编辑框_最大值), QStringLiteral("3"));
}

}  // namespace
}  // namespace nalvic
