#include "ui/large_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui/display_breaks.h"

namespace nalvic {
namespace {

// Set on the character format of a display break's paragraph separator.
constexpr int kDisplayBreakMark = QTextFormat::UserProperty + 1;

QTextCharFormat displayBreakFormat() {
    QTextCharFormat format;
    format.setProperty(kDisplayBreakMark, true);
    return format;
}

// A block's character format is that of the separator before it.
bool startsAfterDisplayBreak(const QTextBlock& block) {
    return block.isValid() && block.position() > 0 &&
           block.charFormat().hasProperty(kDisplayBreakMark);
}

// The indexes of the document's character formats that carry the mark; none
// in a document that never held a display break.
QList<int> displayBreakFormats(const QTextDocument& document) {
    QList<int> indexes;
    const QList<QTextFormat> formats = document.allFormats();
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (formats[i].hasProperty(kDisplayBreakMark)) indexes.append(static_cast<int>(i));
    return indexes;
}

// The document's characters in [from, to), every paragraph separator U+2029.
QString rawText(const QTextDocument& document, int from, int to) {
    if (from == 0 && to == document.characterCount() - 1) return document.toRawText();
    QTextCursor range(const_cast<QTextDocument*>(&document));
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    return range.selectedText();
}

// How a key that moves over or deletes a character or a word goes.
struct KeyStep {
    int direction = 0;  // -1 backward, 1 forward, 0 for other keys
    bool selects = false;
};

KeyStep stepOf(const QKeyEvent& event) {
    using Keys = QKeySequence;
    const bool backspace = event.key() == Qt::Key_Backspace &&
                           !(event.modifiers() & ~Qt::ShiftModifier);
    if (backspace || event.matches(Keys::DeleteStartOfWord) ||
        event.matches(Keys::MoveToPreviousChar) || event.matches(Keys::MoveToPreviousWord))
        return {-1, false};
    if (event.matches(Keys::SelectPreviousChar) || event.matches(Keys::SelectPreviousWord))
        return {-1, true};
    if (event.matches(Keys::Delete) || event.matches(Keys::DeleteEndOfWord) ||
        event.matches(Keys::MoveToNextChar) || event.matches(Keys::MoveToNextWord))
        return {1, false};
    if (event.matches(Keys::SelectNextChar) || event.matches(Keys::SelectNextWord))
        return {1, true};
    return {};
}

bool insertsText(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
           (!event.text().isEmpty() && event.text().front().isPrint());
}

// Enough characters of a paragraph to measure how many a line holds.
constexpr int kSampleLength = 2048;

// How many characters of `sample` a full line holds on average, when laid
// out as QPlainTextDocumentLayout does; 0 when the sample fits on one line.
double charactersPerLine(const QTextDocument& document, const QString& sample, qreal width) {
    QTextLayout layout(sample, document.defaultFont(), document.documentLayout()->paintDevice());
    layout.setTextOption(document.defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    const int fullLines = layout.lineCount() - 1;
    return fullLines > 0 ? layout.lineAt(fullLines).textStart() / double(fullLines) : 0;
}

// The first paragraph from `block` to `last` that holds a whole sample, else
// the longest.
QTextBlock sampleParagraph(QTextBlock block, const QTextBlock& last) {
    QTextBlock sample = block;
    for (; block.isValid() && sample.length() <= kSampleLength; block = block.next()) {
        if (block.length() > sample.length()) sample = block;
        if (block == last) break;
    }
    return sample;
}

}  // namespace

LargeTextBox::LargeTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            &LargeTextBox::estimateChangedLineCounts);
}

bool LargeTextBox::endsInDisplayBreak(const QTextBlock& block) {
    return startsAfterDisplayBreak(block.next());
}

void LargeTextBox::setText(const QString& text) {
    setPlainText(QString());
    QTextDocument* document = this->document();
    // Undone, a display break would come back as a real line break.
    const bool undoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    insertInPieces(cursor, text);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undoable);
    document->setModified(false);
    // The box's own cursor was carried along to the end.
    moveCursor(QTextCursor::Start);
}

void LargeTextBox::appendText(const QString& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    insertInPieces(cursor, text);
    cursor.endEditBlock();
}

void LargeTextBox::insertInPieces(QTextCursor& cursor, const QString& text) const {
    // Explicitly plain: text inserted after a display break would take over its mark.
    const QTextCharFormat plain;
    qsizetype from = 0;
    for (const qsizetype cut :
         displayBreakPositions(text, pieceLength_, cursor.positionInBlock())) {
        cursor.insertText(text.sliced(from, cut - from), plain);
        cursor.insertBlock(cursor.blockFormat(), displayBreakFormat());
        from = cut;
    }
    cursor.insertText(from == 0 ? text : text.sliced(from), plain);
}

QString LargeTextBox::exactText() const { return exactText(0, document()->characterCount() - 1); }

QString LargeTextBox::exactText(int from, int to) const { return exactText(from, to, u'\n'); }

QString LargeTextBox::exactRawText() const {
    return exactText(0, document()->characterCount() - 1, QChar::ParagraphSeparator);
}

QString LargeTextBox::exactText(int from, int to, QChar lineBreak) const {
    const QTextDocument& document = *this->document();
    QString raw = rawText(document, from, to);
    const QList<int> marked = displayBreakFormats(document);
    if (marked.isEmpty()) {
        if (lineBreak != QChar::ParagraphSeparator)
            raw.replace(QChar::ParagraphSeparator, lineBreak);
        return raw;
    }
    QString exact;
    exact.reserve(raw.size());
    qsizetype copied = 0;
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        if (separator >= to) break;
        exact += QStringView(raw).sliced(copied, separator - from - copied);
        if (!marked.contains(block.next().charFormatIndex())) exact += lineBreak;
        copied = separator - from + 1;
    }
    exact += QStringView(raw).sliced(copied);
    return exact;
}

QMimeData* LargeTextBox::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    auto* mime = new QMimeData;
    mime->setText(exactText(selection.selectionStart(), selection.selectionEnd()));
    return mime;
}

void LargeTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertInPieces(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LargeTextBox::keyPressEvent(QKeyEvent* event) {
    // Undo and redo bring separators back with their marks; a paste is cut
    // into pieces of its own.
    if (isReadOnly() || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::Paste)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    stepOverDisplayBreaks(*event);
    typeUnmarked(insertsText(*event), [&] { QPlainTextEdit::keyPressEvent(event); });
}

void LargeTextBox::inputMethodEvent(QInputMethodEvent* event) {
    typeUnmarked(!event->commitString().isEmpty(),
                 [&] { QPlainTextEdit::inputMethodEvent(event); });
}

// A display break is no character of the text: a key that moves over or
// deletes a character acts on the character beyond it.
void LargeTextBox::stepOverDisplayBreaks(const QKeyEvent& event) {
    const KeyStep step = stepOf(event);
    QTextCursor cursor = textCursor();
    // Keys other than the selecting ones act on a selection instead.
    if (step.direction == 0 || (cursor.hasSelection() && !step.selects)) return;
    const auto mode = step.selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const int start = cursor.position();
    if (step.direction < 0) {
        while (cursor.atBlockStart() && startsAfterDisplayBreak(cursor.block()))
            cursor.setPosition(cursor.position() - 1, mode);
    } else {
        while (cursor.atBlockEnd() && endsInDisplayBreak(cursor.block()))
            cursor.setPosition(cursor.position() + 1, mode);
    }
    if (cursor.position() != start) setTextCursor(cursor);
}

// Text typed at the start of an emptied piece takes over the format of the
// display break before it, and so would a line break typed after it, which
// would then read as a display break. What the user types is plain.
template <class Edit>
void LargeTextBox::typeUnmarked(bool inserts, Edit&& edit) {
    QTextCursor cursor = textCursor();
    if (!inserts || !cursor.charFormat().hasProperty(kDisplayBreakMark)) {
        edit();
        return;
    }
    cursor.beginEditBlock();  // one undo step, as the key alone would be
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        setTextCursor(cursor);
    }
    setCurrentCharFormat(QTextCharFormat());
    edit();
    cursor.endEditBlock();
}

// The layout is told of a change right after this signal. It lays out a
// single changed paragraph at once; otherwise it clears the layouts of the
// paragraphs the change spans and counts each with the lines it had, one for
// a new one.
void LargeTextBox::estimateChangedLineCounts(int from, int removed, int added) {
    const QTextDocument& document = *this->document();
    const QTextBlock first = document.findBlock(from);
    const QTextBlock last = document.findBlock(std::max(0, from + removed + added - 1));
    if (first != last) estimateLineCounts(first, last, false);
}

void LargeTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width clears every layout and counts every paragraph as one line.
    if (event->size().width() != event->oldSize().width()) estimateAllLineCounts();
}

void LargeTextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // A new font clears every layout, and leaves the lines counted as they were.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        estimateAllLineCounts();
}

void LargeTextBox::estimateAllLineCounts() {
    QTextDocument* document = this->document();
    estimateLineCounts(document->firstBlock(), document->lastBlock(), true);
    // The scroll bar follows the document size that the layout announces.
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

// Counts the paragraphs from `block` to `last` with the lines their lengths
// take at the characters per line of a sample among them. A paragraph laid
// out keeps its count when `keepLaidOut`.
void LargeTextBox::estimateLineCounts(QTextBlock block, const QTextBlock& last, bool keepLaidOut) {
    if (lineWrapMode() == NoWrap) return;
    const QTextDocument& document = *this->document();
    // QPlainTextEdit lays the text out at the viewport's width.
    const qreal width = viewport()->width() - 2 * document.documentMargin();
    const QString sample = sampleParagraph(block, last).text().left(kSampleLength);
    const double perLine = charactersPerLine(document, sample, width);
    // No line as long as the sample wraps.
    if (perLine <= 0) return;
    for (;; block = block.next()) {
        const int lines = std::max(1, static_cast<int>(std::ceil((block.length() - 1) / perLine)));
        if (lines != block.lineCount() && block.isVisible() &&
            !(keepLaidOut && block.layout()->lineCount() > 0))
            block.setLineCount(lines);
        if (block == last) break;
    }
}

}  // namespace nalvic
