/*
 * Carries out the box's editing, clipboard and background work. Every change of the text goes
 * through replace(), which swaps bytes in text_, tells assistive tools, records a step in
 * history_, moves the cursor and the view, and emits the change signals through afterTextChange().
 * undo() and redo() let the history edit text_ and then restore the selection it gives back. A
 * large paste or drop is converted on converter_. While convertingApart_ is set, busy() turns
 * edits away, and chunks() and the setters first wait for the converted text so that it is part of
 * what they see.
 */
#include "ui/large_text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCharFormat>
#include <algorithm>

#include "ui/box_mime_data.h"
#include "ui/chunk_conversion.h"
#include "ui/freed_memory.h"
#include "ui/large_text_box_accessible.h"

namespace nalvic {
namespace {

// Changes up to this many UTF-16 units are told to assistive tools with
// their texts; of larger ones, the beginning.
constexpr std::size_t kToldUnits = std::size_t{64} * 1024;

QString toldText(const ChunkedText& text) {
    // The end is the byte position after at most kToldUnits UTF-16 units, and never past the
    // text's size.
    std::size_t end = std::min(text.size(), text.positionOfUnits(kToldUnits));
    return chunksToClipboardText(text, 0, end);
}

}  // namespace

LargeTextBox::LargeTextBox(QWidget* parent) : QAbstractScrollArea(parent) {
    LargeTextBoxAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Lets fast keystrokes arrive as one key event carrying several characters.
    setAttribute(Qt::WA_KeyCompression);
    // Drops are delivered to the widget that takes them, here the viewport.
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The text wraps at the box's width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout_.setFont(font());
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::actionTriggered, this, &LargeTextBox::onScrollAction);
    connect(bar, &QScrollBar::valueChanged, this, &LargeTextBox::onScrollValue);
    updateScrollBar();
}

LargeTextBox::~LargeTextBox() {
    // The converting thread captures this, so it must stop and be joined before the members it
    // touches go. The stop token makes the conversion and the posting give up early.
    converter_.request_stop();
    if (converter_.joinable()) converter_.join();
}

const ChunkedText& LargeTextBox::chunks() const {
    // A paste being converted apart is part of the text.
    const_cast<LargeTextBox*>(this)->finishConvertingApart();
    return text_;
}

void LargeTextBox::setChunks(ChunkedText text) {
    finishConvertingApart();
    // Checked before the old text is replaced: memory is trimmed only after a text of at least
    // kPackedFrom bytes has gone.
    const bool large = text_.size() >= EditHistory::kPackedFrom;
    text_ = std::move(text);
    // The old steps' byte positions refer to a text that is no longer there.
    history_.clear();
    cursor_ = anchor_ = 0;
    preferredX_.reset();
    layout_.invalidate();
    viewport_.showFrom(0);
    afterTextChange();
    if (large) releaseFreedMemory();
}

void LargeTextBox::appendChunks(const ChunkedText& text) {
    finishConvertingApart();
    text_.append(text);
    // Appending leaves every earlier position valid, so the cursor and the anchor are kept.
    history_.clear();
    layout_.invalidate();
    afterTextChange();
}

void LargeTextBox::clearUndoably() {
    finishConvertingApart();
    // An empty box records no step.
    if (text_.empty()) return;
    replace(0, text_.size(), {}, EditHistory::Kind::Other);
    history_.closeStep();
}

void LargeTextBox::setPlainText(const QString& text) {
    replace(0, text_.size(), userTextToChunks(text), EditHistory::Kind::Other);
    history_.closeStep();
}

QString LargeTextBox::exactText() const {
    const ChunkedText& text = chunks();
    return chunksToClipboardText(text, 0, text.size());
}

void LargeTextBox::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    restartBlinking();
    QAccessible::State changed;
    changed.readOnly = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void LargeTextBox::setSelection(std::size_t anchor, std::size_t cursor) {
    // Both ends are put at or before a boundary that layout_ finds; moveCursor with select set
    // keeps the anchor.
    anchor_ = layout_.boundaryAtOrBefore(anchor);
    moveCursor(cursor, true);
}

QString LargeTextBox::selectedText() const {
    // Reads text_ directly, so it does not wait for a paste still being converted.
    return chunksToClipboardText(text_, selectionStart(), selectionEnd());
}

void LargeTextBox::waitForBackgroundWork() {
    finishConvertingApart();
    history_.waitForPacking();
}

void LargeTextBox::finishConvertingApart() {
    if (!convertingApart_) return;
    // Once the thread is joined, its queued call has been posted if it finished without a stop.
    if (converter_.joinable()) converter_.join();
    // The converted text waits in a queued call to this box.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// ---- Editing ----

void LargeTextBox::replace(std::size_t from, std::size_t to, ChunkedText inserted,
                           EditHistory::Kind kind) {
    // Taken before the text changes, for undo to restore.
    const Selection before{cursor_, anchor_};
    ChunkedText removed = text_.take(from, to);
    text_.insert(from, inserted);
    // end is just past the inserted bytes: replacing 3..7 with 2 bytes gives 5.
    const std::size_t end = from + inserted.size();
    if (QAccessible::isActive()) {
        // Assistive tools count UTF-16 units, so the position is converted from bytes.
        QAccessibleTextUpdateEvent told(this, static_cast<int>(text_.unitsBefore(from)),
                                        toldText(removed), toldText(inserted));
        QAccessible::updateAccessibility(&told);
    }
    std::vector<Change> changes;
    changes.emplace_back(from, std::move(removed), std::move(inserted));
    history_.record(std::move(changes), before, {end, end}, kind);
    cursor_ = anchor_ = layout_.boundaryAtOrBefore(end);
    preferredX_.reset();
    layout_.invalidate();
    // Given the start, the removed length and the inserted length, for example 3, 4 and 2.
    viewport_.followEdit(from, to - from, end - from);
    afterTextChange();
    // The view follows the cursor to the end of what was typed or pasted.
    showCursor();
}

void LargeTextBox::insertUserText(const QString& text, EditHistory::Kind kind) {
    if (readOnly_ || busy()) return;
    replace(selectionStart(), selectionEnd(), userTextToChunks(text), kind);
}

void LargeTextBox::insertFromMime(const QMimeData& source, std::optional<std::size_t> at) {
    if (readOnly_ || busy()) return;
    // With a drop position, from equals to and nothing is replaced; otherwise the selection is.
    const std::size_t from = at.value_or(selectionStart());
    const std::size_t to = at.value_or(selectionEnd());
    // The box's own clipboard data already holds chunks and needs no conversion.
    if (const auto* own = qobject_cast<const BoxMimeData*>(&source)) {
        replace(from, to, own->chunks(), EditHistory::Kind::Other);
    } else if (source.hasText()) {
        QString text = source.text();
        // From 1 << 20 UTF-16 units, the text goes to its own thread; the queued call later closes
        // the step.
        if (text.size() >= kConvertApartFrom) {
            convertApart(std::move(text), from, to);
            return;
        }
        replace(from, to, userTextToChunks(text), EditHistory::Kind::Other);
    } else {
        return;
    }
    // A paste or drop is a step of its own.
    history_.closeStep();
    // After a drop, the dropped text is selected, from its start to the cursor at its end.
    if (at) setSelection(from, cursor_);
}

void LargeTextBox::removeSelectionOrStep(bool forward, QTextLayout::CursorMode mode) {
    if (readOnly_ || busy()) return;
    if (hasSelection()) {
        deleteSelection();
        return;
    }
    const std::size_t other = forward ? layout_.nextPosition(cursor_, mode)
                                      : layout_.previousPosition(cursor_, mode);
    if (other == cursor_) return;
    // Only single-character deletions merge into one step; word deletions are steps of their own.
    replace(std::min(cursor_, other), std::max(cursor_, other), {},
            mode == QTextLayout::SkipCharacters ? EditHistory::Kind::Deleting
                                                : EditHistory::Kind::Other);
}

void LargeTextBox::afterTextChange() {
    // Redone from the same top, because the text under it may have changed.
    viewport_.showFrom(viewport_.top());
    updateScrollBar();
    restartBlinking();
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
    emit selectionChanged();
}

void LargeTextBox::restore(Selection selection) {
    layout_.invalidate();
    anchor_ = layout_.boundaryAtOrBefore(selection.anchor);
    cursor_ = layout_.boundaryAtOrBefore(selection.cursor);
    preferredX_.reset();
    if (QAccessible::isActive()) {
        // Position 0 with empty texts tells tools only that the text changed.
        QAccessibleTextUpdateEvent told(this, 0, QString(), QString());
        QAccessible::updateAccessibility(&told);
    }
    afterTextChange();
    showCursor();
}

void LargeTextBox::undo() {
    if (readOnly_ || busy() || !history_.canUndo()) return;
    restore(history_.undo(text_));
}

void LargeTextBox::redo() {
    if (readOnly_ || busy() || !history_.canRedo()) return;
    restore(history_.redo(text_));
}

void LargeTextBox::cut() {
    if (readOnly_ || busy() || !hasSelection()) return;
    copy();
    deleteSelection();
}

void LargeTextBox::copy() {
    if (!hasSelection()) return;
    // The mime data shares the selected chunks; QClipboard takes ownership of it.
    QGuiApplication::clipboard()->setMimeData(new BoxMimeData(selectedChunks()));
}

void LargeTextBox::paste() {
    if (const QMimeData* source = QGuiApplication::clipboard()->mimeData())
        insertFromMime(*source, std::nullopt);
}

void LargeTextBox::selectAll() {
    anchor_ = 0;
    moveCursor(text_.size(), true);
    putOnSelectionClipboard();
}

void LargeTextBox::deleteSelection() {
    if (readOnly_ || busy() || !hasSelection()) return;
    replace(selectionStart(), selectionEnd(), {}, EditHistory::Kind::Other);
    history_.closeStep();
}

void LargeTextBox::putOnSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Systems with no selection clipboard get nothing.
    if (!hasSelection() || !clipboard->supportsSelection()) return;
    clipboard->setMimeData(new BoxMimeData(selectedChunks()), QClipboard::Selection);
}

// A large paste or drop is made into chunks on a thread of its own; the box
// takes no edits until it is in.
void LargeTextBox::convertApart(QString text, std::size_t from, std::size_t to) {
    // Set before the thread starts, so busy() holds from here on.
    convertingApart_ = true;
    viewport()->setCursor(Qt::BusyCursor);
    // The queued call joins each thread before the next one can start, so assigning here never has
    // to stop a running conversion.
    converter_ = std::jthread([this, text = std::move(text), from, to](std::stop_token stop) {
        ChunkedText converted = userTextToChunks(text, stop);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this,
            [this, from, to, converted = std::move(converted)]() mutable {
                // A call arriving when no conversion is pending does nothing.
                if (!convertingApart_) return;
                // The thread has posted and is finishing; joining lets converter_ be used again.
                if (converter_.joinable()) converter_.join();
                convertingApart_ = false;
                viewport()->setCursor(readOnly_ ? Qt::ArrowCursor : Qt::IBeamCursor);
                // from and to still hold, because busy() kept every edit out while converting.
                replace(from, to, std::move(converted), EditHistory::Kind::Other);
                history_.closeStep();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace nalvic
