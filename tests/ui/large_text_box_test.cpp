#include "ui/large_text_box.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace nalvic {
namespace {

constexpr qsizetype kPiece = 16;

// Chinese characters and ASCII words, without line breaks.
QString mixedText(qsizetype length) {
    const QString material = QStringLiteral("中文字符 word 混排abc测试 text 打乱重排 de,fg 汉字");
    QString text;
    while (text.size() < length) text += material;
    return text.left(length);
}

// A box with short pieces, so that small texts have several, and the
// user's means of editing it.
struct Box {
    Box() {
        edit.setPieceLength(kPiece);
        edit.resize(200, 120);
        edit.show();
        edit.setFocus();
    }
    QTextDocument* document() { return edit.document(); }
    // The document position of the n-th display break's separator.
    int displayBreak(int n) {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            if (LargeTextBox::endsInDisplayBreak(b) && n-- == 0)
                return b.position() + b.length() - 1;
        ADD_FAILURE() << "too few display breaks";
        return 0;
    }
    // Where a document position lies in the exact text.
    int exactPosition(int position) { return static_cast<int>(edit.exactText(0, position).size()); }
    void place(int position, int anchor = -1) {
        QTextCursor cursor(document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position,
                           anchor < 0 ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&edit, key, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(&edit, text); }
    void pieceLengthsAtMost(qsizetype length) {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            EXPECT_LE(b.length() - 1, length);
    }

    LargeTextBox edit;
};

TEST(LargeTextBox, WrittenTextReadsBackExactlyFromShortPieces) {
    const QString text = mixedText(10 * kPiece + 3);
    struct Case {
        const char* name;
        QStringList writes;
        bool firstAppended;
    };
    const Case cases[] = {
        {"one line", {text}, false},
        {"lines and empty lines",
         {text.left(40) + QStringLiteral("\n\n") + text + u'\n' + text.left(5) + u'\n'},
         false},
        {"set, then appended",
         {text.left(20), text.mid(20, 7), text.mid(27) + QStringLiteral("\nend")},
         false},
        {"appended to an empty box",
         {text.left(kPiece - 1), text.mid(kPiece - 1, 1), text.mid(kPiece), QStringLiteral("\n"),
          text},
         true},
    };
    Box box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.edit.setText({});
        for (qsizetype i = 0; i < c.writes.size(); ++i) {
            if (i == 0 && !c.firstAppended)
                box.edit.setText(c.writes[i]);
            else
                box.edit.appendText(c.writes[i]);
        }
        const QString exact = box.edit.exactText();
        EXPECT_EQ(exact, c.writes.join(QString()));
        EXPECT_GT(box.document()->blockCount(), exact.count(u'\n') + 1);
        box.pieceLengthsAtMost(kPiece);
    }
}

// Each edit is made by keys in the box and on a string at the same place;
// the box must read as that string, and as the written text again once every
// step is undone.
TEST(LargeTextBox, EditsKeepTheExactTextThroughUndoAndRedo) {
    using Edit = std::function<void(Box&, QString&)>;
    const auto typeAt = [](int fromBreak, const QString& typed) -> Edit {
        return [=](Box& box, QString& model) {
            const int at = box.displayBreak(0) + fromBreak;
            box.place(at);
            model.insert(box.exactPosition(at), typed);
            if (typed == QChar(u'\n'))
                box.key(Qt::Key_Return);
            else
                box.type(typed);
        };
    };
    const auto keyAt = [](int fromBreak, Qt::Key key, int removedFrom) -> Edit {
        return [=](Box& box, QString& model) {
            const int at = box.displayBreak(0) + fromBreak;
            box.place(at);
            model.remove(box.exactPosition(at) + removedFrom, 1);
            box.key(key);
        };
    };
    // Empties the second piece, then types into it.
    const auto typeIntoEmptiedPiece = [](bool inputMethod) -> Edit {
        return [=](Box& box, QString& model) {
            const QTextBlock second = box.document()->findBlock(box.displayBreak(0) + 1);
            const int start = second.position(), length = second.length() - 1;
            model.replace(box.exactPosition(start), length, QStringLiteral("ab\nc"));
            box.place(start + length, start);
            box.key(Qt::Key_Delete);
            if (inputMethod) {
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("ab\nc"));
                QApplication::sendEvent(&box.edit, &commit);
            } else {
                box.type(QStringLiteral("ab"));
                box.key(Qt::Key_Return);
                box.type(QStringLiteral("c"));
            }
        };
    };
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"type inside a piece", typeAt(-5, QStringLiteral("xy"))},
        {"type at a piece's end", typeAt(0, QStringLiteral("xy"))},
        {"type at a piece's start", typeAt(1, QStringLiteral("xy"))},
        {"Enter inside a piece", typeAt(-5, QStringLiteral("\n"))},
        {"Enter at a piece's end", typeAt(0, QStringLiteral("\n"))},
        {"Enter at a piece's start", typeAt(1, QStringLiteral("\n"))},
        {"Backspace at a piece's start", keyAt(1, Qt::Key_Backspace, -1)},
        {"Delete at a piece's end", keyAt(0, Qt::Key_Delete, 0)},
        {"Right over a piece's end, then type",
         [](Box& box, QString& model) {
             const int at = box.displayBreak(0);
             box.place(at);
             model.insert(box.exactPosition(at) + 1, u'z');
             box.key(Qt::Key_Right);
             box.type(QStringLiteral("z"));
         }},
        {"Shift+Left over a piece's start, then Delete",
         [](Box& box, QString& model) {
             const int at = box.displayBreak(0) + 1;
             box.place(at);
             model.remove(box.exactPosition(at) - 1, 1);
             box.key(Qt::Key_Left, Qt::ShiftModifier);
             box.key(Qt::Key_Delete);
         }},
        {"delete a selection across two breaks",
         [](Box& box, QString& model) {
             const int from = box.displayBreak(0) - 3, to = box.displayBreak(1) + 4;
             const int exactFrom = box.exactPosition(from);
             model.remove(exactFrom, box.exactPosition(to) - exactFrom);
             box.place(to, from);
             box.key(Qt::Key_Delete);
         }},
        {"type over a selection ending right after a break",
         [](Box& box, QString& model) {
             const int from = box.displayBreak(0) - 3, to = box.displayBreak(0) + 1;
             const int exactFrom = box.exactPosition(from);
             model.replace(exactFrom, box.exactPosition(to) - exactFrom, QStringLiteral("q"));
             box.place(to, from);
             box.type(QStringLiteral("q"));
         }},
        {"Backspace after an emptied piece",
         [](Box& box, QString& model) {
             const QTextBlock second = box.document()->findBlock(box.displayBreak(0) + 1);
             const int start = second.position(), length = second.length() - 1;
             model.remove(box.exactPosition(start) - 1, length + 1);
             box.place(start + length, start);
             box.key(Qt::Key_Delete);
             box.place(start + 1);
             box.key(Qt::Key_Backspace);
         }},
        {"type into an emptied piece by keys", typeIntoEmptiedPiece(false)},
        {"type into an emptied piece by an input method", typeIntoEmptiedPiece(true)},
    };
    const QString written = mixedText(6 * kPiece + 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        box.edit.setText(written);
        QString model = written;
        c.edit(box, model);
        EXPECT_EQ(box.edit.exactText(), model);
        for (int i = 0; i < 10 && box.document()->isUndoAvailable(); ++i)
            box.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.edit.exactText(), written);
        for (int i = 0; i < 10 && box.document()->isRedoAvailable(); ++i)
            box.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(box.edit.exactText(), model);
    }
}

TEST(LargeTextBox, CopyCutAndPasteLeaveDisplayBreaksOut) {
    Box box;
    const QString text = mixedText(6 * kPiece + 5);
    box.edit.setText(text);
    QClipboard* clipboard = QApplication::clipboard();
    const int from = box.displayBreak(0) - 3, to = box.displayBreak(2) + 3;
    const int exactFrom = box.exactPosition(from), exactTo = box.exactPosition(to);
    const QString selected = text.mid(exactFrom, exactTo - exactFrom);

    box.place(to, from);
    box.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), selected);
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});

    box.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), selected);
    EXPECT_EQ(box.edit.exactText(), QString(text).remove(exactFrom, exactTo - exactFrom));

    // Pasted back where it was, twice, with a line break between.
    clipboard->setText(selected + u'\n' + selected);
    box.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.edit.exactText(), QString(text).insert(exactTo, u'\n' + selected));
    box.pieceLengthsAtMost(2 * kPiece);
}

// A long line is laid out only where it is shown; the scroll bar must still
// show where the view is in the text, and move the view to where it is set.
TEST(LargeTextBox, ScrollBarShowsWhereTheViewIsInALongLine) {
    const QString text = mixedText(100 * LargeTextBox::kPieceLength);
    for (const int parts : {1, 10}) {
        SCOPED_TRACE(parts == 1 ? "set at once" : "appended in parts");
        LargeTextBox edit;
        edit.resize(288, 211);  // as the window's shuffle result
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.show();
        edit.setFocus();
        const qsizetype part = text.size() / parts;
        edit.setText(text.first(part));
        for (int i = 1; i < parts; ++i) edit.appendText(text.sliced(i * part, part));
        QScrollBar* bar = edit.verticalScrollBar();
        const auto expectViewAtThumb = [&](const char* step) {
            QApplication::processEvents();
            const double thumb = double(bar->value()) / bar->maximum();
            const int firstShown = edit.cursorForPosition(QPoint(1, 1)).position();
            const double view = double(firstShown) / edit.document()->characterCount();
            EXPECT_NEAR(view, thumb, 0.1) << step;
        };
        for (int i = 0; i < 10; ++i) QTest::keyClick(&edit, Qt::Key_PageDown);
        expectViewAtThumb("paged down");
        bar->setValue(bar->maximum() / 2);
        expectViewAtThumb("thumb in the middle");
        edit.resize(400, 211);
        expectViewAtThumb("wider");
        edit.zoomIn(2);
        expectViewAtThumb("larger font");
        bar->setValue(bar->maximum() * 3 / 4);
        expectViewAtThumb("thumb at three quarters");

        // What the scroll bar counts is about what the whole text takes.
        QTextDocument* document = edit.document();
        const int counted = document->lineCount();
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            document->documentLayout()->blockBoundingRect(b);
        EXPECT_NEAR(counted, document->lineCount(), 0.05 * counted);
    }
}

}  // namespace
}  // namespace nalvic
