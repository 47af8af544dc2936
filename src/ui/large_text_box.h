// The window's large edit box, which stays responsive with lines of
// megabytes.
//
// Text given to setText() or appendText(), pasted or dropped shows every line
// longer than pieceLength() characters cut into paragraphs at display breaks
// (see display_breaks.h). The paragraph separator of a display break carries
// a mark in its character format, which travels with it through typing,
// deletion, undo and redo. exactText(), and whatever is copied, cut or
// dragged out of the box, leaves display breaks out, and the keys that move
// over or delete a character or a word step over them.
//
// The box lays out only the paragraphs it shows, and its scroll bar counts
// lines. A paragraph that is not laid out counts as many lines as its length
// takes at the average number of characters a line holds, measured on a
// sample of the text: the scroll bar shows where the view is in a long line,
// and moves the view to where it is set.
#pragma once

#include <QPlainTextEdit>

class QTextBlock;

namespace nalvic {

class LargeTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype kPieceLength = 4096;

    explicit LargeTextBox(QWidget* parent = nullptr);

    // Applies to text given from then on.
    void setPieceLength(qsizetype length) { pieceLength_ = length; }

    // Replaces the text as setPlainText() does, undo history included.
    // "\n", "\r" and U+2029 break a line.
    void setText(const QString& text);
    // Adds the text at the end, continuing the last line, as one edit.
    void appendText(const QString& text);

    // The text as the user sees it: line breaks as "\n", display breaks left out.
    QString exactText() const;
    // The same for the document positions [from, to).
    QString exactText(int from, int to) const;
    // The same with line breaks as U+2029, as QTextDocument::toRawText()
    // gives them: without the pass that replaces them.
    QString exactRawText() const;

    static bool endsInDisplayBreak(const QTextBlock& block);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void estimateChangedLineCounts(int from, int removed, int added);
    void estimateAllLineCounts();
    void estimateLineCounts(QTextBlock block, const QTextBlock& last, bool keepLaidOut);
    QString exactText(int from, int to, QChar lineBreak) const;
    void insertInPieces(QTextCursor& cursor, const QString& text) const;
    void stepOverDisplayBreaks(const QKeyEvent& event);
    template <class Edit>
    void typeUnmarked(bool inserts, Edit&& edit);

    qsizetype pieceLength_ = kPieceLength;
};

}  // namespace nalvic
