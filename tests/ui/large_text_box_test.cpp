/*
 * Exercises LargeTextBox through real input: key clicks, text-bearing key events, input-method
 * events, the clipboard, synthetic drag-and-drop and accessibility queries. The Box helper opens
 * an active, focused box, and held reads its stored bytes, so expectations are UTF-8 and positions
 * given to setSelection are byte offsets. Breaks the user enters are stored as "\r\n", while a
 * lone "\r" or "\n" already held is kept. The clipboard sees "\n", and every edit undoes and
 * redoes to the exact text. Huge texts wrap and scroll; large pastes and clears are read only
 * after waitForBackgroundWork.
 */
#include "ui/large_text_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "ui/box_mime_data.h"

namespace nalvic {
namespace {

// Appends material until the text has at least length UTF-16 units, then cuts it to exactly
// length; e.g. "ab" and 5 give "ababa". Material must be non-empty or the loop never ends.
QString repeated(const QString& material, qsizetype length) {
    QString text;
    while (text.size() < length) text += material;
    return text.left(length);
}

// Chinese characters and ASCII words, without line breaks.
QString mixedText(qsizetype length) {
    // The material holds no character outside the BMP, so cutting at any length never splits a
    // surrogate pair.
    return repeated(QStringLiteral("中文字符 word 混排abc测试 text 打乱重排 de,fg 汉字 "), length);
}

// The box's text exactly as it holds it, line breaks and all.
std::string held(LargeTextBox& box) { return box.chunks().copy(); }

// A drop arrives at the box that took the drag's entering.
void drop(LargeTextBox& box, QPoint at, QMimeData& data, Qt::DropAction action) {
    // The DragEnter is sent first and must be accepted before the drop is delivered; both go to
    // the viewport, with at in viewport coordinates as pointOf returns them.
    QDragEnterEvent enter(at, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &dropped);
}

// A shown, active, focused box of the given size, so key clicks and input events reach it; the
// constructor's EXPECT fails the test if the window never becomes active.
struct Box {
    explicit Box(QSize size = {300, 160}) {
        edit.resize(size);
        edit.show();
        edit.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&edit, key, modifiers);
    }
    // Each character as a key that types it, as a keyboard layout gives it.
    void type(const QString& text) {
        // Only KeyPress events are sent, with Key_unknown and the character as text, so the box
        // must insert from the event's text, not its key code.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
    }
    // Replaces the whole content; the undo test expects undoing to stop at this text.
    void write(const std::string& utf8) { edit.setChunks(ChunkedText(utf8)); }
    QPoint pointOf(std::size_t position) {
        // Collapses the selection to the given byte offset, so calling pointOf discards any
        // selection the caller had set.
        edit.setSelection(position, position);
        const QRect cursor =
            static_cast<QWidget&>(edit).inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor rectangle is in the box's own coordinates, while mouse and drag events go to
        // the viewport, so its centre is mapped there.
        return edit.viewport()->mapFrom(&edit, cursor.center());
    }

    LargeTextBox edit;
};

// Each edit is made by the user's means; the box must hold what the model
// says, and the written text again once every step is undone, and the
// edited one once every step is redone.
TEST(LargeTextBox, UserEditsHoldTheRightTextThroughUndoAndRedo) {
    using Edit = std::function<void(Box&)>;
    // Mixes a "\r\n", a lone "\r", a lone "\n" and multibyte characters (中 and 文 three bytes each,
    // the emoji four), so every case checks breaks of each kind through edits, undo and redo.
    const std::string written = "first line\r\nsecond 中文 😀\rlone\nend";
    const auto commit = [](const QString& text) {
        return [text](Box& box) {
            // A preedit string is sent before the commit; the expected text holds only the
            // committed 中, so the composition must leave nothing behind.
            QInputMethodEvent composing(QStringLiteral("zhong"), {});
            QApplication::sendEvent(&box.edit, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(text);
            QApplication::sendEvent(&box.edit, &committed);
        };
    };
    const struct {
        const char* name;
        Edit edit;
        std::string expected;
    } cases[] = {
        {"typing at the end, Enter making \"\\r\\n\"",
         [](Box& box) {
             // The Return key must add "\r\n" even though the text already holds lone breaks.
             box.key(Qt::Key_End, Qt::ControlModifier);
             box.type(QStringLiteral("ab"));
             box.key(Qt::Key_Return);
             box.type(QStringLiteral("文c"));
         },
         written + "ab\r\n文c"},
        {"an input method's commit in the middle",
         [&](Box& box) {
             // Byte 6 lies just after "first ", so 中 goes in before "line".
             box.edit.setSelection(6, 6);
             commit(QStringLiteral("中"))(box);
         },
         "first 中line\r\nsecond 中文 😀\rlone\nend"},
        {"Backspace over a line break and an emoji",
         [](Box& box) {
             // Byte 12 follows "first line\r\n"; a single Backspace removes both bytes of the
             // "\r\n".
             box.edit.setSelection(12, 12);
             box.key(Qt::Key_Backspace);
             // After the first Backspace, "first linesecond " is 17 bytes; 中 and 文 add three each,
             // the space one and the emoji four, ending at 28. One Backspace removes all four
             // emoji bytes.
             box.edit.setSelection(28, 28);  // after the emoji
             box.key(Qt::Key_Backspace);
         },
         "first linesecond 中文 \rlone\nend"},
        {"Delete joining a lone \"\\r\" and a lone \"\\n\"",
         [](Box& box) {
             // In the written text "\r" is byte 30 and "lone" bytes 31 to 34, with "\n" at 35;
             // deleting the word leaves "\r" and "\n" adjacent, which the expectation holds as one
             // "\r\n".
             box.edit.setSelection(31, 35);  // "lone"
             box.key(Qt::Key_Delete);
         },
         "first line\r\nsecond 中文 😀\r\nend"},
        {"a selection by Shift+keys typed over",
         [](Box& box) {
             box.key(Qt::Key_Home, Qt::ControlModifier);
             // Ctrl+Shift+Right from the start selects "first " with its space, which the typed
             // "X" replaces.
             box.key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
             box.type(QStringLiteral("X"));
         },
         "Xline\r\nsecond 中文 😀\rlone\nend"},
        {"Select All and Delete",
         [](Box& box) {
             box.key(Qt::Key_A, Qt::ControlModifier);
             box.key(Qt::Key_Delete);
         },
         ""},
        {"a paste of several lines",
         [](Box& box) {
             // The clipboard text holds "\n", "\r\n" and U+2029 breaks; each must be stored as
             // "\r\n". The selection 0 to 5 is "first", which the paste replaces.
             QApplication::clipboard()->setText(QStringLiteral("p\nq\r\nr\u2029s"));
             box.edit.setSelection(0, 5);
             box.key(Qt::Key_V, Qt::ControlModifier);
         },
         "p\r\nq\r\nr\r\ns line\r\nsecond 中文 😀\rlone\nend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        box.write(written);
        c.edit(box);
        EXPECT_EQ(held(box.edit), c.expected);
        // Undo and redo are each capped at ten presses so the loops always end; undoing must reach
        // the written text and redoing the edited one.
        for (int i = 0; i < 10 && box.edit.isUndoAvailable(); ++i)
            box.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(held(box.edit), written);
        for (int i = 0; i < 10 && box.edit.isRedoAvailable(); ++i)
            box.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(held(box.edit), c.expected);
    }
}

TEST(LargeTextBox, TypingIsOneUndoStepAndAClearCanBeTakenBack) {
    Box box;
    box.write("kept\rexactly\n");
    box.key(Qt::Key_End, Qt::ControlModifier);
    // Seven typed characters must come off with one Ctrl+Z. After that, clearUndoably empties the
    // box, and another Ctrl+Z must restore the text, lone "\r" and trailing "\n" included.
    box.type(QStringLiteral("one two"));
    box.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(held(box.edit), "kept\rexactly\n");
    box.edit.clearUndoably();
    EXPECT_TRUE(box.edit.isEmpty());
    box.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(held(box.edit), "kept\rexactly\n");
}

TEST(LargeTextBox, CopyAndDragCarryTheExactText) {
    Box box;
    // Rare characters, a lone "\r", U+2028 and the zero character.
    const std::string text = std::string("a\r\nb\rc\xE2\x80\xA8") + "d" + std::string(1, '\0') +
                             "𠮷😀한\r\n";
    // The NUL is joined in as std::string(1, '\0') because a string literal would end at it.
    box.write(text);
    box.key(Qt::Key_A, Qt::ControlModifier);
    box.key(Qt::Key_C, Qt::ControlModifier);
    // On the clipboard the "\r\n" breaks become "\n", while the lone "\r", U+2028 and the NUL pass
    // through unchanged.
    const QString expected = QString::fromUtf8("a\nb\rc\u2028d") + QChar(0) +
                             QString::fromUtf8("𠮷😀한\n");
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    // Other programs on X11 ask for the bytes.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")),
              expected.toUtf8());
    // Only plain text is offered; exactText must give the same string.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(),
              QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(box.edit.exactText(), expected);

    // Cut and pasted back, the text is the same.
    box.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(box.edit.isEmpty());
    box.key(Qt::Key_V, Qt::ControlModifier);
    // Cut and pasted back, the bytes match: each "\n" from the clipboard is stored as "\r\n"
    // again, and the lone "\r" stays lone.
    EXPECT_EQ(held(box.edit), text);
}

TEST(LargeTextBox, DropsInsertAndMoveText) {
    Box box;
    box.write("one two three");
    // From another program, at the drop point.
    QMimeData outside;
    outside.setText(QStringLiteral("X\nY"));
    // Byte 4 is the start of "two"; the dropped "\n" is stored as "\r\n", and the inserted text is
    // left selected.
    drop(box.edit, box.pointOf(4), outside, Qt::CopyAction);
    EXPECT_EQ(held(box.edit), "one X\r\nYtwo three");
    EXPECT_EQ(box.edit.selectedText(), QStringLiteral("X\nY"));

    // Within the box: the selection moves, as one step.
    box.write("one two three");
    box.edit.setSelection(0, 4);
    const QPoint atEnd = box.pointOf(13);
    // pointOf moved the selection, so "one " is selected again after the drop point is taken.
    box.edit.setSelection(0, 4);
    BoxMimeData dragged(box.edit.chunks().slice(0, 4), &box.edit);
    // With MoveAction and data built from the box's own slice and the box itself, the original
    // "one " must leave the start and appear at byte 13, the end; one Ctrl+Z then undoes both
    // halves.
    drop(box.edit, atEnd, dragged, Qt::MoveAction);
    EXPECT_EQ(held(box.edit), "two threeone ");
    box.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(held(box.edit), "one two three");
}

TEST(LargeTextBox, MouseSelectsAndDoubleClickTakesAWord) {
    Box box;
    box.write("alpha beta gamma");
    const QPoint start = box.pointOf(0);
    // Byte 10 ends "alpha beta"; byte 13 lies inside "gamma", which runs from byte 11 to 15.
    const QPoint afterBeta = box.pointOf(10);
    const QPoint inGamma = box.pointOf(13);
    QTest::mousePress(box.edit.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(box.edit.viewport(), afterBeta);
    QTest::mouseRelease(box.edit.viewport(), Qt::LeftButton, {}, afterBeta);
    EXPECT_EQ(box.edit.selectedText(), QStringLiteral("alpha beta"));
    QTest::mouseDClick(box.edit.viewport(), Qt::LeftButton, {}, inGamma);
    EXPECT_EQ(box.edit.selectedText(), QStringLiteral("gamma"));
}

TEST(LargeTextBox, ReadOnlyKeepsTheTextButCopies) {
    Box box;
    box.write("fixed");
    // Once read-only, typing, Backspace and paste must leave "fixed" as it is, while select-all
    // and copy still work.
    box.edit.setReadOnly(true);
    box.type(QStringLiteral("zz"));
    box.key(Qt::Key_Backspace);
    box.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(held(box.edit), "fixed");
    box.key(Qt::Key_A, Qt::ControlModifier);
    box.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("fixed"));
    std::unique_ptr<QMenu> menu(box.edit.createStandardContextMenu());
    // The read-only context menu keeps only copy, one separator and select all.
    EXPECT_EQ(menu->actions().size(), 3);  // copy, a separator, select all
}

TEST(LargeTextBox, TabMovesTheFocusOnAndEscapeGoesToTheWindow) {
    QWidget window;
    auto* box = new LargeTextBox(&window);
    auto* next = new LargeTextBox(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    // Tab must move the focus to the next box rather than insert anything, so the first box stays
    // empty.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(box->isEmpty());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(next, &escape);
    // Escape is left unaccepted so it travels on to the parent window.
    EXPECT_FALSE(escape.isAccepted());
}

// Lines wider than the box wrap; a line of a megabyte is shown and moved
// through a piece at a time; the scroll bar follows the view.
TEST(LargeTextBox, LongLinesWrapAndTheScrollBarFollowsTheView) {
    Box box;
    // Two lines of a million UTF-16 units each; the horizontal scroll bar must stay hidden,
    // meaning the lines wrap.
    const QString line = mixedText(1'000'000);
    box.edit.setPlainText(line + u'\n' + line);
    QScrollBar* bar = box.edit.verticalScrollBar();
    EXPECT_FALSE(box.edit.horizontalScrollBar()->isVisible());
    EXPECT_GT(bar->maximum(), 0);

    box.key(Qt::Key_Home, Qt::ControlModifier);
    // lineEnd(0) is the byte where the first line ends; adding 2 skips the stored "\r\n" to the
    // second line's first byte.
    const std::size_t second = box.edit.chunks().lineEnd(0) + 2;
    for (int i = 0; i < 3; ++i) box.key(Qt::Key_PageDown);
    // Three PageDowns from the start must move the top, yet stay under 10,000 bytes, so the view
    // moves a screen at a time through the huge line.
    EXPECT_GT(box.edit.topPosition(), 0U);
    EXPECT_LT(box.edit.topPosition(), 10'000U);

    // Half the scroll bar's range must map to about half of the bytes, within 1%.
    bar->setValue(bar->maximum() / 2);
    const double view = double(box.edit.topPosition()) / double(box.edit.chunks().size());
    EXPECT_NEAR(view, 0.5, 0.01);

    box.key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.edit.cursorPosition(), box.edit.chunks().size());
    EXPECT_EQ(bar->value(), bar->maximum());
    // Home goes to the start of the visual line, which wraps in the box.
    box.key(Qt::Key_Home);
    // Home from the very end goes only to the start of the last wrapped visual line, so the cursor
    // stays past the second line's start and within 200 bytes of the end.
    EXPECT_GT(box.edit.cursorPosition(), second);
    EXPECT_LT(box.edit.chunks().size() - box.edit.cursorPosition(), 200U);
    box.key(Qt::Key_Up);
    box.key(Qt::Key_End);
    // Up then End lands at the end of the previous visual line, short of the text's end.
    EXPECT_LT(box.edit.cursorPosition(), box.edit.chunks().size());
}

TEST(LargeTextBox, AScreenReaderReadsAndEditsTheText) {
    Box box;
    box.edit.setAccessibleName(QStringLiteral("原文本"));
    box.write("第一 line\r\nsecond 😀 word");
    QAccessibleInterface* box11y = QAccessible::queryAccessibleInterface(&box.edit);
    ASSERT_NE(box11y, nullptr);
    EXPECT_EQ(box11y->role(), QAccessible::EditableText);
    EXPECT_EQ(box11y->text(QAccessible::Name), QStringLiteral("原文本"));
    EXPECT_TRUE(box11y->state().multiLine);
    QAccessibleTextInterface* text = box11y->textInterface();
    ASSERT_NE(text, nullptr);
    const QString whole = QString::fromUtf8("第一 line\r\nsecond 😀 word");
    // Accessibility counts UTF-16 units: "\r\n" is two and the emoji is two.
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    int start = 0;
    int end = 0;
    // "第一 line\r\n" is nine units, so "second" runs from 9 to 15 and offset 13 falls inside it.
    EXPECT_EQ(text->textAtOffset(13, QAccessible::WordBoundary, &start, &end),
              QStringLiteral("second"));
    EXPECT_EQ(text->textAtOffset(2, QAccessible::ParagraphBoundary, &start, &end),
              QString::fromUtf8("第一 line\r\n"));
    text->setCursorPosition(7);
    // Unit 7 follows "line" (two CJK characters, a space, four letters); in bytes that is 3 + 3 +
    // 1 + 4 = 11.
    EXPECT_EQ(box.edit.cursorPosition(), 11U);  // after "line": bytes, not units
    EXPECT_EQ(text->cursorPosition(), 7);
    EXPECT_TRUE(text->characterRect(0).isValid());

    // Inserting through the editable interface changes the box; once read-only, the box offers no
    // editable interface and reports readOnly.
    box11y->editableTextInterface()->insertText(0, QStringLiteral("你好"));
    EXPECT_EQ(held(box.edit), "你好第一 line\r\nsecond 😀 word");
    box.edit.setReadOnly(true);
    EXPECT_EQ(box11y->editableTextInterface(), nullptr);
    EXPECT_TRUE(box11y->state().readOnly);
}

// A paste or typing below the screen brings the view down to the cursor.
TEST(LargeTextBox, TheViewFollowsTheCursorThroughAPaste) {
    Box box;
    // Three hundred lines pasted into a 160-pixel box put the cursor far below the view, so the
    // top position must have moved.
    QApplication::clipboard()->setText(repeated(QStringLiteral("line\n"), 300));
    box.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_GT(box.edit.topPosition(), 0U);
}

TEST(LargeTextBox, LargePastesConvertApartAndLargeClearsArePacked) {
    Box box;
    // A paste of three million units whose conversion runs in the background;
    // waitForBackgroundWork must finish before the bytes are read, with each "\n" expected as
    // "\r\n" in UTF-8.
    const QString pasted = repeated(QStringLiteral("粘贴的文本 pasted text 😀\n"), 3'000'000);
    QApplication::clipboard()->setText(pasted);
    box.key(Qt::Key_V, Qt::ControlModifier);
    box.edit.waitForBackgroundWork();
    QString expected = pasted;
    expected.replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(held(box.edit), expected.toStdString());

    // A clear this large also finishes in the background, and one Ctrl+Z must restore the whole
    // converted text.
    box.edit.clearUndoably();
    box.edit.waitForBackgroundWork();
    EXPECT_TRUE(box.edit.isEmpty());
    box.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(held(box.edit), expected.toStdString());
}

}  // namespace
}  // namespace nalvic
