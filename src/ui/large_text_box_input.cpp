// The large box's input: keys, the input method, the mouse, drag and drop,
// and the context menu.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCharFormat>
#include <algorithm>
#include <array>
#include <memory>

#include "ui/box_mime_data.h"
#include "ui/chunk_conversion.h"
#include "ui/large_text_box.h"

namespace nalvic {
namespace {

using Keys = QKeySequence;

// The cursor moves the keys can ask for; Line means a visual (wrapped) line, and TextLine means a
// line of the text ending at a break.
enum class Motion {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    LineStart,
    LineEnd,
    TextLineStart,
    TextLineEnd,
    TextStart,
    TextEnd,
};

// Pairs the key that moves the cursor with the key that makes the same move while extending the
// selection.
struct MotionKeys {
    Keys::StandardKey move;
    Keys::StandardKey select;
    Motion motion;
};

// Scanned in order by handleMotion and keepsFromShortcuts, so when one key matches several
// entries, the first of them wins.
constexpr std::array kMotionKeys{
    MotionKeys{Keys::MoveToNextChar, Keys::SelectNextChar, Motion::NextCharacter},
    MotionKeys{Keys::MoveToPreviousChar, Keys::SelectPreviousChar, Motion::PreviousCharacter},
    MotionKeys{Keys::MoveToNextWord, Keys::SelectNextWord, Motion::NextWord},
    MotionKeys{Keys::MoveToPreviousWord, Keys::SelectPreviousWord, Motion::PreviousWord},
    MotionKeys{Keys::MoveToNextLine, Keys::SelectNextLine, Motion::NextLine},
    MotionKeys{Keys::MoveToPreviousLine, Keys::SelectPreviousLine, Motion::PreviousLine},
    MotionKeys{Keys::MoveToNextPage, Keys::SelectNextPage, Motion::NextPage},
    MotionKeys{Keys::MoveToPreviousPage, Keys::SelectPreviousPage, Motion::PreviousPage},
    MotionKeys{Keys::MoveToStartOfLine, Keys::SelectStartOfLine, Motion::LineStart},
    MotionKeys{Keys::MoveToEndOfLine, Keys::SelectEndOfLine, Motion::LineEnd},
    MotionKeys{Keys::MoveToStartOfBlock, Keys::SelectStartOfBlock, Motion::TextLineStart},
    MotionKeys{Keys::MoveToEndOfBlock, Keys::SelectEndOfBlock, Motion::TextLineEnd},
    MotionKeys{Keys::MoveToStartOfDocument, Keys::SelectStartOfDocument, Motion::TextStart},
    MotionKeys{Keys::MoveToEndOfDocument, Keys::SelectEndOfDocument, Motion::TextEnd},
};

// Claimed from window shortcuts whether or not the box is read-only, because keepsFromShortcuts
// never checks readOnly_.
constexpr std::array kEditKeys{Keys::Copy,
                               Keys::Cut,
                               Keys::Paste,
                               Keys::Undo,
                               Keys::Redo,
                               Keys::SelectAll,
                               Keys::Delete,
                               Keys::Backspace,
                               Keys::DeleteStartOfWord,
                               Keys::DeleteEndOfWord,
                               Keys::InsertParagraphSeparator,
                               Keys::InsertLineSeparator};

// Text a key types: printable, without Ctrl, Alt or Meta (which make
// shortcuts of it).
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    // A tab counts as text even though it is not printable.
    if (text.isEmpty() || !(text.front().isPrint() || text.front() == u'\t')) return false;
    // Shift alone still types text; for example, Alt+x fails here even though its text is "x".
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Whether the box handles the key itself rather than as a shortcut of the
// window: the keys of editing and moving, and text.
bool keepsFromShortcuts(const QKeyEvent& event) {
    const auto matches = [&event](Keys::StandardKey key) { return event.matches(key); };
    // The union of typed text, the editing keys and every move or select key of kMotionKeys.
    return typesText(event) || std::any_of(kEditKeys.begin(), kEditKeys.end(), matches) ||
           std::any_of(kMotionKeys.begin(), kMotionKeys.end(), [&](const MotionKeys& keys) {
               return matches(keys.move) || matches(keys.select);
           });
}

}  // namespace

bool LargeTextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        keepsFromShortcuts(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes the key arrive as a key press on the box instead of firing
        // a window action bound to the same keys.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void LargeTextBox::keyPressEvent(QKeyEvent* event) {
    // Motions are tried first, then the keys that only read, and the editing keys only while
    // writable; unhandled keys are ignored so they go on to the parent.
    if (handleMotion(*event) || handleReadingKey(*event) ||
        (!readOnly_ && handleEditingKey(*event))) {
        event->accept();
        return;
    }
    event->ignore();
}

// The keys that take the text without changing it.
bool LargeTextBox::handleReadingKey(const QKeyEvent& event) {
    // Copy and select-all work on a read-only box too.
    if (event.matches(Keys::Copy)) {
        copy();
    } else if (event.matches(Keys::SelectAll)) {
        selectAll();
    } else {
        return false;
    }
    return true;
}

bool LargeTextBox::handleEditingKey(const QKeyEvent& event) {
    if (event.matches(Keys::Cut)) {
        cut();
    } else if (event.matches(Keys::Paste)) {
        paste();
    } else if (event.matches(Keys::Undo)) {
        undo();
    } else if (event.matches(Keys::Redo)) {
        redo();
    } else if (event.matches(Keys::Delete)) {
        removeSelectionOrStep(true, QTextLayout::SkipCharacters);
    } else if (event.matches(Keys::Backspace) ||
               (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier))) {
        removeSelectionOrStep(false, QTextLayout::SkipCharacters);
    } else if (event.matches(Keys::DeleteStartOfWord)) {
        removeSelectionOrStep(false, QTextLayout::SkipWords);
    } else if (event.matches(Keys::DeleteEndOfWord)) {
        removeSelectionOrStep(true, QTextLayout::SkipWords);
    } else if (event.matches(Keys::InsertParagraphSeparator) ||
               event.matches(Keys::InsertLineSeparator)) {
        // Both Enter and Shift+Enter insert a plain "\n" as typing.
        insertUserText(QStringLiteral("\n"), EditHistory::Kind::Typing);
    } else if (typesText(event)) {
        insertUserText(event.text(), EditHistory::Kind::Typing);
    } else {
        return false;
    }
    return true;
}

bool LargeTextBox::handleMotion(QKeyEvent& event) {
    const auto found =
        std::find_if(kMotionKeys.begin(), kMotionKeys.end(), [&](const MotionKeys& keys) {
            return event.matches(keys.move) || event.matches(keys.select);
        });
    if (found == kMotionKeys.end()) return false;
    // The entry matched either its move key or its select key, so matching the select key alone
    // tells which one was pressed.
    const bool select = event.matches(found->select);
    // Any motion closes the history step, so typing after a move begins a new undo step.
    history_.closeStep();
    const std::size_t from = selectionStart();
    const std::size_t to = selectionEnd();
    // A page is one line fewer than the lines shown, so one line stays in view, and it is never
    // less than 1; for example, 30 lines shown gives 29, and 1 line shown gives 1.
    const auto page = [this] { return std::max(1, viewport_.linesShown() - 1); };
    std::size_t target = cursor_;
    bool keepX = false;
    switch (found->motion) {
    case Motion::NextCharacter:
        // With a selection and no Shift held, an arrow goes to the selection's edge instead of
        // stepping past it.
        target = hasSelection() && !select
                     ? to
                     : layout_.nextPosition(cursor_, QTextLayout::SkipCharacters);
        break;
    case Motion::PreviousCharacter:
        target = hasSelection() && !select
                     ? from
                     : layout_.previousPosition(cursor_, QTextLayout::SkipCharacters);
        break;
    case Motion::NextWord: target = layout_.nextPosition(cursor_, QTextLayout::SkipWords); break;
    case Motion::PreviousWord:
        target = layout_.previousPosition(cursor_, QTextLayout::SkipWords);
        break;
    case Motion::NextLine:
        target = lineMotion(1);
        // Vertical moves set keepX when calling moveCursor, and lineMotion keeps the horizontal
        // place in preferredX_.
        keepX = true;
        break;
    case Motion::PreviousLine:
        target = lineMotion(-1);
        keepX = true;
        break;
    case Motion::NextPage:
        target = lineMotion(page());
        // The view scrolls by the same count of lines the cursor moved.
        viewport_.scrollLines(page());
        keepX = true;
        break;
    case Motion::PreviousPage:
        target = lineMotion(-page());
        viewport_.scrollLines(-page());
        keepX = true;
        break;
    case Motion::LineStart: target = layout_.lineStart(layout_.lineAt(cursor_)); break;
    // An x of 1e9, beyond the width of any line, takes the position furthest along the visual
    // line.
    case Motion::LineEnd: target = layout_.positionAtX(layout_.lineAt(cursor_), 1e9); break;
    // These two use the text's own line breaks, not the wrapped lines of the layout.
    case Motion::TextLineStart: target = text_.lineStart(cursor_); break;
    case Motion::TextLineEnd: target = text_.lineEnd(cursor_); break;
    case Motion::TextStart: target = 0; break;
    case Motion::TextEnd: target = text_.size(); break;
    }
    moveCursor(target, select, keepX);
    // Each selecting motion puts the new selection on the selection clipboard.
    if (select) putOnSelectionClipboard();
    event.accept();
    return true;
}

// The position `lines` visual lines below (or above) the cursor, at the
// horizontal place the cursor keeps; the text's end (or start) beyond its
// last (or first) line.
std::size_t LargeTextBox::lineMotion(int lines) {
    const qreal x = preferredX_.value_or(layout_.xOf(cursor_));
    preferredX_ = x;
    VisualLine line = layout_.lineAt(cursor_);
    for (int moved = 0; moved < std::abs(lines); ++moved) {
        const std::optional<VisualLine> next = lines > 0 ? layout_.lineBelow(line)
                                                         : layout_.lineAbove(line);
        if (!next) {
            // With no line at all in that direction the cursor goes to the text's end or start;
            // after some lines it stops on the last one reached, so asking for 29 lines with 5
            // below moves 5.
            if (moved == 0) return lines > 0 ? text_.size() : 0;
            break;
        }
        line = *next;
    }
    return layout_.positionAtX(line, x);
}

// ---- The input method ----

void LargeTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_ || busy()) {
        event->ignore();
        return;
    }
    // The old preedit is cleared first; a new one is set below only if the event still carries
    // one.
    layout_.setPreedit(std::nullopt);
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        std::size_t from = selectionStart();
        std::size_t to = selectionEnd();
        if (event->replacementLength() > 0) {
            const std::size_t units = text_.unitsBefore(cursor_);
            // replacementStart counts UTF-16 units from the cursor, and is made absolute and
            // clamped at 0; for example, a cursor after 10 units with start -3 and length 3
            // replaces units 7 to 10.
            const qsizetype start = std::max<qsizetype>(0, static_cast<qsizetype>(units) +
                                                               event->replacementStart());
            from = text_.positionOfUnits(static_cast<std::size_t>(start));
            to = text_.positionOfUnits(
                static_cast<std::size_t>(start + event->replacementLength()));
        }
        // The commit replaces either the selection or the range the input method named.
        replace(from, to, userTextToChunks(event->commitString()), EditHistory::Kind::Typing);
    }
    if (!event->preeditString().isEmpty()) {
        Preedit preedit{
            cursor_, event->preeditString(), {}, static_cast<int>(event->preeditString().size())};
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::TextFormat) {
                const QTextCharFormat format =
                    qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                // Formats that are not valid are skipped.
                if (format.isValid())
                    preedit.formats.append({attribute.start, attribute.length, format});
            } else if (attribute.type == QInputMethodEvent::Cursor) {
                preedit.cursor = attribute.start;
            }
        }
        layout_.setPreedit(std::move(preedit));
    }
    viewport()->update();
    event->accept();
}

QVariant LargeTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees only the layout segment around the cursor, and positions in it are
    // counted in UTF-16 units from the segment's start.
    const Segment segment = layout_.segmentAt(cursor_);
    const auto unitsInSegment = [&](std::size_t position) {
        // Positions outside the segment are clamped to it; for example, with a segment of bytes
        // 1000 to 5000, an anchor at 200 reports 0.
        position = std::clamp(position, segment.start, segment.end);
        return static_cast<int>(text_.unitsBefore(position) - text_.unitsBefore(segment.start));
    };
    switch (query) {
    // The input method is also turned off while convertingApart_ is set.
    case Qt::ImEnabled: return !readOnly_ && !convertingApart_;
    case Qt::ImReadOnly: return readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: return cursorRect();
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition: return unitsInSegment(cursor_);
    case Qt::ImAnchorPosition: return unitsInSegment(anchor_);
    // Unlike the other positions, this one counts from the start of the whole text.
    case Qt::ImAbsolutePosition: return static_cast<qlonglong>(text_.unitsBefore(cursor_));
    case Qt::ImSurroundingText: return utf8ToQString(text_.copy(segment.start, segment.end));
    case Qt::ImTextBeforeCursor: return utf8ToQString(text_.copy(segment.start, cursor_));
    case Qt::ImTextAfterCursor:
        // The max keeps the range from being inverted if the cursor lies past the segment's end.
        return utf8ToQString(text_.copy(cursor_, std::max(cursor_, segment.end)));
    case Qt::ImCurrentSelection: {
        const std::size_t from = selectionStart();
        const std::size_t to = selectionEnd();
        // A selection longer than kSegmentBytes is reported as an empty string.
        return to - from <= BoxLayout::kSegmentBytes ? selectedText() : QString();
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- The mouse ----

void LargeTextBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // The point is stored before the busy check, because the auto-scroll timer reads it.
    lastMousePoint_ = point;
    if (busy()) return;
    const std::size_t position = positionAt(point);
    if (event->button() == Qt::LeftButton) {
        history_.closeStep();
        // A press soon after a double click and near its point is a triple click, which selects
        // the whole text line together with its break.
        if (tripleClick_.isActive() &&
            (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClick_.stop();
            // Dropping word mode makes a drag after a triple click extend by characters.
            selectingWords_.reset();
            anchor_ = text_.lineStart(position);
            const std::size_t end = text_.lineEnd(position);
            moveCursor(end + text_.breakLength(end), true);
            selecting_ = true;
            return;
        }
        const std::size_t from = selectionStart();
        const std::size_t to = selectionEnd();
        if (event->modifiers() & Qt::ShiftModifier) {
            moveCursor(position, true);
            selecting_ = true;
        } else if (hasSelection() && position >= from && position < to) {
            mayDrag_ = true;
            pressPoint_ = point;
        } else {
            moveCursor(position, false);
            selecting_ = true;
        }
    } else if (event->button() == Qt::MiddleButton && !readOnly_) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Middle-click pastes only where the platform has a selection clipboard; the cursor moves
        // there first and the text is inserted at the cursor.
        if (!clipboard->supportsSelection()) return;
        moveCursor(position, false);
        if (const QMimeData* source = clipboard->mimeData(QClipboard::Selection))
            insertFromMime(*source, std::nullopt);
    }
}

void LargeTextBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    lastMousePoint_ = point;
    // A drag starts once the pointer has moved startDragDistance away from the press.
    if (mayDrag_ && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        mayDrag_ = false;
        startDrag();
        return;
    }
    // The selection is extended only while a left-button selection is running.
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    extendSelectionTo(point);
    const bool outside = point.y() < 0 || point.y() > viewport()->height();
    // While the pointer is above or below the viewport a 50 ms timer scrolls; it is started only
    // when inactive, so moves do not keep restarting it.
    if (outside && !autoScroll_.isActive()) autoScroll_.start(50, this);
    if (!outside) autoScroll_.stop();
}

void LargeTextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (mayDrag_) {
        mayDrag_ = false;
        // A press inside the selection that never became a drag acts as a plain click and places
        // the cursor.
        moveCursor(positionAt(event->position().toPoint()), false);
    }
    if (selecting_) {
        selecting_ = false;
        autoScroll_.stop();
        // The selection clipboard is updated once, when a mouse selection ends.
        putOnSelectionClipboard();
    }
    selectingWords_.reset();
}

void LargeTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || busy()) return;
    const QPoint point = event->position().toPoint();
    // The word under the pointer is selected and kept in selectingWords_ so a drag extends by
    // words, and the triple-click window opens.
    const auto [start, end] = layout_.wordAt(positionAt(point));
    anchor_ = start;
    moveCursor(end, true);
    selectingWords_ = std::pair(start, end);
    selecting_ = true;
    tripleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

// Extends the selection to the point; after a double click, by whole words.
void LargeTextBox::extendSelectionTo(QPoint point) {
    const std::size_t position = positionAt(point);
    if (!selectingWords_) {
        moveCursor(position, true);
        return;
    }
    const auto [start, end] = layout_.wordAt(position);
    // Dragging before the first word anchors at its end, and dragging after it anchors at its
    // start and keeps it whole; for example, with word 10 to 15 and the pointer in word 0 to 5,
    // the anchor goes to 15 and the cursor to 0.
    if (position < selectingWords_->first) {
        anchor_ = selectingWords_->second;
        moveCursor(start, true);
    } else {
        anchor_ = selectingWords_->first;
        moveCursor(std::max(end, selectingWords_->second), true);
    }
}

void LargeTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        cursorShown_ = !cursorShown_;
        viewport()->update();
    } else if (event->timerId() == autoScroll_.timerId()) {
        // Each tick scrolls one line toward the pointer, then extends the selection again, since
        // the text under the stored point has moved.
        viewport_.scrollLines(lastMousePoint_.y() < 0 ? -1 : 1);
        extendSelectionTo(lastMousePoint_);
        updateScrollBar();
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// ---- Drag and drop ----

void LargeTextBox::startDrag() {
    auto* drag = new QDrag(this);
    // The data carries the selected chunks and this box as its origin, so dropEvent can recognize
    // a drop back onto this box.
    drag->setMimeData(new BoxMimeData(selectedChunks(), this));
    // Reset before exec, which returns once the drop is over; dropEvent sets it when a move stayed
    // inside this box.
    droppedOnSelf_ = false;
    // A read-only box offers only copying.
    const Qt::DropActions allowed = readOnly_ ? Qt::CopyAction
                                              : Qt::DropActions(Qt::CopyAction | Qt::MoveAction);
    const Qt::DropAction done = drag->exec(allowed, readOnly_ ? Qt::CopyAction : Qt::MoveAction);
    // Moved to another program or box: it leaves this one.
    if (done == Qt::MoveAction && !droppedOnSelf_) deleteSelection();
}

void LargeTextBox::dragEnterEvent(QDragEnterEvent* event) {
    // Only drops that carry text are accepted.
    if (readOnly_ || busy() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LargeTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || busy()) {
        event->ignore();
        return;
    }
    // The drop position is remembered and the viewport repainted on each move of the drag.
    dropPosition_ = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void LargeTextBox::dragLeaveEvent(QDragLeaveEvent*) {
    dropPosition_.reset();
    viewport()->update();
}

void LargeTextBox::dropEvent(QDropEvent* event) {
    dropPosition_.reset();
    if (readOnly_ || busy()) {
        event->ignore();
        return;
    }
    const std::size_t position = positionAt(event->position().toPoint());
    const std::size_t from = selectionStart();
    const std::size_t to = selectionEnd();
    const auto* own = qobject_cast<const BoxMimeData*>(event->mimeData());
    // A move of this box's own selection is done in place; a drop strictly inside the selection is
    // refused, since text cannot move into itself.
    if (own && own->origin() == this && event->dropAction() == Qt::MoveAction && hasSelection()) {
        if (position > from && position < to) {
            event->ignore();
            viewport()->update();
            return;
        }
        moveSelection(position);
        // Tells startDrag not to delete the selection afterward, since moveSelection has already
        // moved it.
        droppedOnSelf_ = true;
    } else {
        // Any other drop inserts its data at the drop point.
        insertFromMime(*event->mimeData(), position);
    }
    event->acceptProposedAction();
}

// Moves the selected text to `position`, as one step to take back.
void LargeTextBox::moveSelection(std::size_t position) {
    const std::size_t from = selectionStart();
    const std::size_t to = selectionEnd();
    const Selection before{cursor_, anchor_};
    const ChunkedText moved = text_.take(from, to);
    // The text is taken out before it is inserted, so a drop point after the selection moves left
    // by its length; for example, selection 10 to 15 dropped at 30 goes to 25.
    const std::size_t at = position > to ? position - (to - from) : position;
    text_.insert(at, moved);
    // Afterward the cursor sits at the end of the moved text and the anchor at its start.
    const Selection after{at + moved.size(), at};
    std::vector<Change> changes;
    // Recorded as the removal at from followed by the insertion at at, the same order in which
    // they were applied.
    changes.emplace_back(from, moved, ChunkedText());
    changes.emplace_back(at, ChunkedText(), moved);
    history_.record(std::move(changes), before, after, EditHistory::Kind::Other);
    // Closing the step keeps the move a step of its own to undo.
    history_.closeStep();
    restore(after);
}

// ---- The context menu ----

QMenu* LargeTextBox::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    const auto add = [&](const char* caption, Keys::StandardKey key, bool enabled,
                         void (LargeTextBox::*slot)()) {
        // Captions are translated in the QWidgetTextControl context, so Qt's own translations of
        // the standard edit menu apply; the shortcut follows a tab, and UnknownKey gives no
        // shortcut text.
        QString text = QCoreApplication::translate("QWidgetTextControl", caption);
        if (const Keys sequence(key); !sequence.isEmpty())
            text += u'\t' + sequence.toString(Keys::NativeText);
        menu->addAction(text, this, slot)->setEnabled(enabled);
    };
    // Entries that change the text appear only when the box is writable and not busy.
    const bool editable = !readOnly_ && !busy();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (editable) {
        add("&Undo", Keys::Undo, history_.canUndo(), &LargeTextBox::undo);
        add("&Redo", Keys::Redo, history_.canRedo(), &LargeTextBox::redo);
        menu->addSeparator();
        add("Cu&t", Keys::Cut, hasSelection(), &LargeTextBox::cut);
    }
    add("&Copy", Keys::Copy, hasSelection(), &LargeTextBox::copy);
    if (editable) {
        add("&Paste", Keys::Paste, clipboard && clipboard->hasText(), &LargeTextBox::paste);
        add("Delete", Keys::UnknownKey, hasSelection(), &LargeTextBox::deleteSelection);
    }
    menu->addSeparator();
    // Select All is disabled on empty text.
    add("Select All", Keys::SelectAll, !text_.empty(), &LargeTextBox::selectAll);
    return menu;
}

void LargeTextBox::contextMenuEvent(QContextMenuEvent* event) {
    // exec blocks until the menu closes, after which the unique_ptr deletes the menu.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}

}  // namespace nalvic
