/*
 * Exposes a LargeTextBox to Qt's accessibility layer as one editable, multi-line text, through a
 * factory that builds an interface for each box. Assistive tools speak in UTF-16 unit offsets
 * while the box keeps byte positions in its ChunkedText, so every query and edit passes through
 * positionOf and offsetOf. stretchAt finds a character, word, line or paragraph as a pair of byte
 * positions, and stretchText turns that pair back into offsets along with its text. Selection,
 * scrolling and edits are handed to the box's own members, and the box's text_, layout_,
 * viewport_, history_ and cursor_ are read directly.
 */
#include "ui/large_text_box_accessible.h"

#include <algorithm>
#include <mutex>

#include "ui/chunk_conversion.h"
#include "ui/large_text_box.h"

namespace nalvic {
namespace {

// The whole text is given as the box's value only up to this size; a
// screen reader reads a larger one by stretches.
constexpr std::size_t kValueBytes = std::size_t{1} << 20;

// Returns null for any object that is not a LargeTextBox, so Qt goes on to its other factories for
// those objects.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<LargeTextBox*>(object)) return new LargeTextBoxAccessible(box);
    return nullptr;
}

}  // namespace

LargeTextBoxAccessible::LargeTextBoxAccessible(LargeTextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

void LargeTextBoxAccessible::install() {
    static std::once_flag installed;
    // call_once makes repeated calls to install register the factory only once, even from several
    // threads.
    std::call_once(installed, [] { QAccessible::installFactory(makeInterface); });
}

LargeTextBox* LargeTextBoxAccessible::box() const { return static_cast<LargeTextBox*>(widget()); }

void* LargeTextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // The editable interface is offered only while the box is writable; a read-only box sends that
    // request on to the base class.
    if (type == QAccessible::EditableTextInterface && !box()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LargeTextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    // Both flags are worked out again on each call, so a box switched to or from read-only after
    // this interface was made is still reported correctly.
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    return state;
}

QString LargeTextBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        const ChunkedText& text = box()->text_;
        // Only the first kValueBytes bytes are copied; for example, a 3 MiB text gives its first
        // 1,048,576 bytes as the value.
        return utf8ToQString(text.copy(0, std::min(text.size(), kValueBytes)));
    }
    return QAccessibleWidget::text(kind);
}

std::size_t LargeTextBoxAccessible::positionOf(int offset) const {
    // Negative offsets are clamped to 0 before the cast, so -1 becomes position 0 instead of
    // wrapping to a huge size_t.
    return box()->text_.positionOfUnits(static_cast<std::size_t>(std::max(0, offset)));
}

int LargeTextBoxAccessible::offsetOf(std::size_t position) const {
    // The inverse of positionOf: it counts the UTF-16 units before a byte position, narrowed to
    // int.
    return static_cast<int>(box()->text_.unitsBefore(position));
}

void LargeTextBoxAccessible::selection(int index, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The box holds at most one selection, so any other index, or no selection, gives the range
    // 0..0.
    if (index != 0 || !box()->hasSelection()) return;
    *startOffset = offsetOf(box()->selectionStart());
    *endOffset = offsetOf(box()->selectionEnd());
}

int LargeTextBoxAccessible::selectionCount() const { return box()->hasSelection() ? 1 : 0; }

void LargeTextBoxAccessible::addSelection(int startOffset, int endOffset) {
    // With only one selection possible, adding a selection replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void LargeTextBoxAccessible::removeSelection(int index) {
    // The selection collapses onto the cursor, so the cursor keeps its place.
    if (index == 0) box()->setSelection(box()->cursor_, box()->cursor_);
}

void LargeTextBoxAccessible::setSelection(int index, int startOffset, int endOffset) {
    if (index == 0) box()->setSelection(positionOf(startOffset), positionOf(endOffset));
}

int LargeTextBoxAccessible::cursorPosition() const { return offsetOf(box()->cursor_); }

void LargeTextBoxAccessible::setCursorPosition(int position) {
    // Setting the cursor is a selection collapsed to a single position.
    const std::size_t at = positionOf(position);
    box()->setSelection(at, at);
}

QString LargeTextBoxAccessible::text(int startOffset, int endOffset) const {
    const std::size_t from = positionOf(startOffset);
    const std::size_t to = positionOf(endOffset);
    // An empty or reversed range, such as offsets 10 to 4, gives an empty string.
    return from < to ? utf8ToQString(box()->text_.copy(from, to)) : QString();
}

std::pair<std::size_t, std::size_t> LargeTextBoxAccessible::stretchAt(
    std::size_t position, QAccessible::TextBoundaryType boundary) const {
    const ChunkedText& text = box()->text_;
    BoxLayout& layout = box()->layout_;
    switch (boundary) {
    case QAccessible::CharBoundary:
        // The character stretch ends at the layout's next character position, so a character that
        // spans several bytes is taken whole.
        return {position, layout.nextPosition(position, QTextLayout::SkipCharacters)};
    case QAccessible::WordBoundary: return layout.wordAt(position);
    // Line means a visual line of the layout, as wrapped on screen, not a line of the text.
    case QAccessible::LineBoundary: {
        const VisualLine line = layout.lineAt(position);
        return {layout.lineStart(line), layout.lineEnd(line)};
    }
    case QAccessible::SentenceBoundary:
    // Sentences and paragraphs are both taken as the text's own lines, extended by breakLength
    // past their end so the stretch holds its line break and the next one begins on the following
    // line.
    case QAccessible::ParagraphBoundary: {
        const std::size_t end = text.lineEnd(position);
        return {text.lineStart(position), end + text.breakLength(end)};
    }
    case QAccessible::NoBoundary: return {0, text.size()};
    }
    // Reached only for a boundary kind the switch does not list, which gives an empty stretch at
    // the position.
    return {position, position};
}

QString LargeTextBoxAccessible::stretchText(std::pair<std::size_t, std::size_t> stretch,
                                            int* startOffset, int* endOffset) const {
    *startOffset = offsetOf(stretch.first);
    *endOffset = offsetOf(stretch.second);
    // The out offsets are set first and the text is then read through them, so the returned text
    // always matches the reported range.
    return text(*startOffset, *endOffset);
}

QString LargeTextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* startOffset, int* endOffset) const {
    return stretchText(stretchAt(positionOf(offset), boundary), startOffset, endOffset);
}

QString LargeTextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                                 int* startOffset, int* endOffset) const {
    const std::size_t start = stretchAt(positionOf(offset), boundary).first;
    // The stretch holding the offset begins the text, so there is nothing before it.
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // Stepping back one character from the stretch's start lands inside the previous stretch,
    // which is then looked up whole.
    const std::size_t before = box()->layout_.previousPosition(start, QTextLayout::SkipCharacters);
    return stretchText(stretchAt(before, boundary), startOffset, endOffset);
}

QString LargeTextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                                int* startOffset, int* endOffset) const {
    const std::size_t end = stretchAt(positionOf(offset), boundary).second;
    // The stretch holding the offset reaches the text's end, so no stretch follows; both offsets
    // report the end.
    if (end >= box()->text_.size()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    // The current stretch's end is the first position of the next stretch.
    return stretchText(stretchAt(end, boundary), startOffset, endOffset);
}

int LargeTextBoxAccessible::characterCount() const {
    // Counts UTF-16 units rather than characters, to match the offsets used everywhere else.
    return static_cast<int>(box()->text_.units());
}

QRect LargeTextBoxAccessible::characterRect(int offset) const {
    LargeTextBox* edit = box();
    const std::size_t position = positionOf(offset);
    // Gives nothing when the position's line is not on screen; the pair's first value is used as
    // the top of the line and its second as its height.
    const std::optional<std::pair<qreal, qreal>> line = edit->viewport_.lineOnScreen(position);
    if (!line) return {};
    const qreal x = edit->layout_.xOf(position);
    const qreal next = edit->layout_.xOf(
        edit->layout_.nextPosition(position, QTextLayout::SkipCharacters));
    const QRect inViewport(static_cast<int>(LargeTextBox::kMargin + x),
                           static_cast<int>(LargeTextBox::kMargin + line->first),
                           std::max(1, static_cast<int>(next - x)), static_cast<int>(line->second));
    // The rectangle is built in viewport coordinates, shifted by kMargin, then its corner is
    // mapped to screen coordinates as the accessibility API expects.
    return QRect(edit->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int LargeTextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    LargeTextBox* edit = box();
    // The screen point is mapped into the viewport before positionAt, the reverse of
    // characterRect.
    return offsetOf(edit->positionAt(edit->viewport()->mapFromGlobal(point)));
}

void LargeTextBoxAccessible::scrollToSubstring(int startIndex, int) {
    LargeTextBox* edit = box();
    // Only the start of the range is brought into view; the scroll bar and the painting are then
    // updated to match the moved view.
    edit->viewport_.ensureVisible(positionOf(startIndex));
    edit->updateScrollBar();
    edit->viewport()->update();
}

QString LargeTextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void LargeTextBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void LargeTextBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void LargeTextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    LargeTextBox* edit = box();
    // Edits are dropped without notice while the box is read-only or busy.
    if (edit->isReadOnly() || edit->busy()) return;
    edit->replace(positionOf(startOffset), positionOf(endOffset), userTextToChunks(text),
                  EditHistory::Kind::Other);
    // The history step is closed here, so this edit is not joined to whatever edit comes next.
    edit->history_.closeStep();
}

}  // namespace nalvic
