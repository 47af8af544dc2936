/*
 * Tests the layer that moves text and values between the program and named Qt controls: byte-exact
 * round trips through the boxes, the change from stored bytes to the box's own text once the user
 * edits it, calls from worker threads, progress bar limits, clipboard conversion, message boxes,
 * style sheets, the undo history and very large texts. The tests reach it through the fixture's
 * write, read, append, shown and userSets helpers and through controls().
 */
#include "ui/qt_controls.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextDocument>
#include <thread>

#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::MessageCatcher;
using testing::WindowTest;

using QtControlsTest = WindowTest;

TEST_F(QtControlsTest, ReadRightAfterWriteGivesTheBytesWritten) {
    // The samples cover a lone CR, a lone LF, CR LF pairs and non-ASCII bytes, and each must read
    // back exactly as written.
    const Text samples[] = {"a\rb\nc\r\nd", "\r", "\n", "\r\n\r\n", "x\r", "\xD6\xD0\r\xCE\xC4"};
    for (ControlName box : {编辑框_打乱重排文本, 编辑框_备用框2}) {
        for (const Text& bytes : samples) {
            write(box, bytes);
            EXPECT_EQ(read(box), bytes) << box;
        }
    }
}

TEST_F(QtControlsTest, BoxShowsEngineLineBreaksAndReadsUserTextWithCrLf) {
    write(编辑框_原文本, "a\r\nb\rc\nd");
    // Every kind of break, CR LF, lone CR and lone LF, is shown as one line break.
    EXPECT_EQ(shown(编辑框_原文本), QStringLiteral("a\nb\nc\nd"));
    // Once the user changes the box, its content is read as it stands.
    userSets(编辑框_原文本, QStringLiteral("一\n二\n"));
    // After a user edit each LF is read back as CR LF.
    EXPECT_EQ(read(编辑框_原文本), "\xD2\xBB\r\n\xB6\xFE\r\n");
    // A box that was never written reads as empty.
    EXPECT_EQ(read(编辑框_改后文本), "");
}

TEST_F(QtControlsTest, UserTextSurvivesAWriteBack) {
    const QString pasted = QString::fromUtf8("中文 😀 𠮷 € \xEE\x80\x80 x\ny");
    userSets(编辑框_原文本, pasted);
    const Text bytes = read(编辑框_原文本);
    write(编辑框_改后文本, bytes);
    // Even the emoji, the supplementary character and the private-use character come back
    // unchanged after passing through Text bytes.
    EXPECT_EQ(shown(编辑框_改后文本), pasted);
}

TEST_F(QtControlsTest, AppendAddsToTheBoxAndKeepsExactBytes) {
    userSets(编辑框_插入文本改后文本, QStringLiteral("typed"));
    append(编辑框_插入文本改后文本, "[a]\r\n");
    append(编辑框_插入文本改后文本, "x\r");
    append(编辑框_插入文本改后文本, "\ny");
    // The user's typed text stays in front, and a CR and LF that arrive in separate appends still
    // read back as the exact bytes.
    EXPECT_EQ(read(编辑框_插入文本改后文本), "typed[a]\r\nx\r\ny");
    // The split CR and LF are shown as a single line break.
    EXPECT_EQ(shown(编辑框_插入文本改后文本), QStringLiteral("typed[a]\nx\ny"));
}

TEST_F(QtControlsTest, WriteRaisesTheBoxHandlerExactlyOnce) {
    // Writing "3" into the minimum box while the maximum is "2" makes its
    // handler complain once; a second run would complain again.
    MessageCatcher messages;
    write(编辑框_最小值, "3");
    EXPECT_EQ(messages.caught.size(), 1u);
    // The rejected value is not kept: the box shows 1 again.
    EXPECT_EQ(shown(编辑框_最小值), QStringLiteral("1"));
}

TEST_F(QtControlsTest, WorkerAccessesAreCarriedOutOnTheUiThread) {
    userSets(编辑框_打乱原文本, QStringLiteral("source"));
    Text seen;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        seen = read(编辑框_打乱原文本);
        write(编辑框_打乱重排文本, "\r");
        controls().setProgressMaximum(进度条_打乱重排, 10);
        controls().setProgressPosition(进度条_打乱重排, 4);
        done = true;
    });
    // qWaitFor keeps the event loop turning, so the UI thread can carry out the worker's requests;
    // join comes only once done is set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
    worker.join();
    EXPECT_EQ(seen, "source");
    EXPECT_EQ(read(编辑框_打乱重排文本), "\r");
    EXPECT_EQ(find<QProgressBar>(进度条_打乱重排)->value(), 4);
}

TEST_F(QtControlsTest, ProgressValuesAreClampedAndShownWithinTheRange) {
    auto* bar = find<QProgressBar>(进度条_打乱重排);
    struct Step {
        int32_t maximum, position, barMaximum, barValue;
    };
    // A maximum above 32767 is cut to 32767, a position is held between 0 and the maximum (11 of
    // 10 gives 10, -1 gives 0), and a maximum of 0 or below gives a bar maximum of 1 with the
    // value 0.
    const Step steps[] = {{50000, 50000, 32767, 32767},
                          {10, 11, 10, 10},
                          {10, -1, 10, 0},
                          {10, 5, 10, 5},
                          {-5, 5, 1, 0},
                          {0, 0, 1, 0},
                          {8, 3, 8, 3}};
    for (const Step& s : steps) {
        controls().setProgressMaximum(进度条_打乱重排, s.maximum);
        controls().setProgressPosition(进度条_打乱重排, s.position);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), s.barMaximum) << s.maximum;
        EXPECT_EQ(bar->value(), s.barValue) << s.maximum << ' ' << s.position;
    }
    // A new maximum keeps the position.
    controls().setProgressPosition(进度条_打乱重排, 20);
    controls().setProgressMaximum(进度条_打乱重排, 30);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(QtControlsTest, ClipboardGetsUtf8WithLfForEachCrLf) {
    write(编辑框_备用框7, "a\r\nb\rc\nd \xD6\xD0");
    ASSERT_TRUE(controls().copyToClipboard(编辑框_备用框7));
    // Only CR LF pairs turn into LF; the lone CR and the lone LF stay as they are.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb\rc\nd 中"));
    const QString pasted = QString::fromUtf8("😀 𠮷\n€");
    userSets(编辑框_备用框7, pasted);
    click(按钮_复制备用框7);
    // Text the user set is copied unchanged through the button's click.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pasted);
    write(编辑框_备用框7, "");
    ASSERT_TRUE(controls().copyToClipboard(编辑框_备用框7));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(""));
}

// More distinct characters than one operation has codes for are copied
// all the same: a copy takes the box's text as it is.
TEST_F(QtControlsTest, ACopyNeedsNoCodesForRareCharacters) {
    QString rare;
    // The text holds 8000 distinct consecutive code points starting at U+AC00.
    for (char32_t c = 0xAC00; c < 0xAC00 + 8000; ++c) rare += QString::fromUcs4(&c, 1);
    userSets(编辑框_备用框2, rare);
    click(按钮_复制备用框2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), rare);
}

TEST_F(QtControlsTest, MessageBoxHasOneOkButtonNoIconAndTheRightTitle) {
    MessageCatcher messages;
    // Without a title argument the message gets the default title "信息：".
    controls().showMessage(u8"text");
    controls().showMessage(u8"其他", u8"提示信息");
    ASSERT_EQ(messages.caught.size(), 2u);
    EXPECT_EQ(messages.caught[0].title, QStringLiteral("信息："));
    EXPECT_EQ(messages.caught[0].text, QStringLiteral("text"));
    EXPECT_EQ(messages.caught[1].title, QStringLiteral("提示信息"));
    EXPECT_EQ(messages.caught[1].text, QStringLiteral("其他"));
    for (const auto& m : messages.caught) {
        EXPECT_EQ(m.buttons, 1);
        EXPECT_FALSE(m.hasIcon);
        EXPECT_TRUE(m.applicationModal);
    }
}

TEST_F(QtControlsTest, StyleSchemesReachLaterWindowsAndOtherValuesRemoveIt) {
    controls().applyWindowStyle(3);
    const QString silver = qApp->styleSheet();
    EXPECT_FALSE(silver.isEmpty());
    controls().applyWindowStyle(1);
    EXPECT_NE(qApp->styleSheet(), silver);
    controls().applyWindowStyle(2);
    EXPECT_NE(qApp->styleSheet(), silver);
    controls().applyWindowStyle(0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// A box's undo history holds the user's edits and the clears, never a copy
// of every piece the program wrote.
TEST_F(QtControlsTest, ProgramWritesDoNotPileUpInTheUndoHistory) {
    auto* large = find<LargeTextBox>(编辑框_插入文本改后文本);
    write(编辑框_插入文本改后文本, "first\r\n");
    for (int i = 0; i < 100; ++i) append(编辑框_插入文本改后文本, "line\r\n");
    // Neither the first write nor the 100 appends leave an undo step.
    EXPECT_FALSE(large->isUndoAvailable());
    write(编辑框_插入文本改后文本, "");
    large->undo();  // one step brings back the whole text
    // The text brought back is 6 characters for "first" and its break plus 5 for each of the 100
    // "line" pieces, 506 in all.
    EXPECT_EQ(shown(编辑框_插入文本改后文本).size(), 6 + 100 * 5);
    EXPECT_FALSE(large->isUndoAvailable());

    auto* line = find<QLineEdit>(编辑框_备用框1);
    write(编辑框_备用框1, "x");
    EXPECT_FALSE(line->isUndoAvailable());
    write(编辑框_备用框1, "");
    // In a line box a program write leaves no undo step, but clearing it does.
    EXPECT_TRUE(line->isUndoAvailable());
}

// A line of megabytes is written, read and copied whole; its clear is
// taken back in one step.
TEST_F(QtControlsTest, ATenMegabyteLineKeepsItsExactTextInTheBox) {
    SpareCodes spare;
    const QString material = QStringLiteral("中文字符 word 混排abc测试，text 打乱重排 de,fg 汉字");
    const Text piece = qStringToGbk(material, spare, LineBreaksIn::Keep);
    Text text;
    while (text.size() < 10'000'000) text += piece;
    // The expected shown text repeats the material once per appended piece, and the final CR LF
    // shows as one LF before "end".
    const QString expected = material.repeated(static_cast<qsizetype>(text.size() / piece.size())) +
                             QStringLiteral("\nend");
    text += "\r\nend";
    auto* box = find<LargeTextBox>(编辑框_打乱重排文本);
    showPageOf(box);

    write(编辑框_打乱重排文本, text);
    EXPECT_FALSE(box->isUndoAvailable());
    EXPECT_EQ(read(编辑框_打乱重排文本), text);
    EXPECT_EQ(shown(编辑框_打乱重排文本), expected);

    write(编辑框_打乱重排文本, "");
    box->setFocus();
    // The undo key sequence reaches the box as a user's edit, so read now takes the box's own
    // text.
    QTest::keySequence(box, QKeySequence::Undo);
    EXPECT_FALSE(box->isUndoAvailable());
    // Read from the box itself now that the user has changed it.
    EXPECT_EQ(read(编辑框_打乱重排文本), text);
    click(按钮_复制打乱文本);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

// While a shuffle runs, its result box is read-only and the buttons that
// would copy or clear a part of the result are disabled.
TEST_F(QtControlsTest, AJobHoldsItsResultBoxUntilTheResultIsWhole) {
    Text source;
    // 200000 lines make the shuffle run long enough for the locked state to be seen right after
    // the click.
    for (int i = 0; i < 200000; ++i) source += "\xD6\xD0\xCE\xC4 ab\r\n";
    write(编辑框_打乱原文本, source);
    auto* box = find<LargeTextBox>(编辑框_打乱重排文本);
    auto* copy = find<QAbstractButton>(按钮_复制打乱文本);
    auto* clear = find<QAbstractButton>(按钮_清空打乱文本);
    click(按钮_打乱);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    // The re-enabled shuffle button marks the job's end; the wait is capped at 20 seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return find<QAbstractButton>(按钮_打乱)->isEnabled(); }, 20000));
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(clear->isEnabled());
    // The shuffled result keeps the byte count of the source.
    EXPECT_EQ(read(编辑框_打乱重排文本).size(), source.size());
}

}  // namespace
}  // namespace nalvic
