// The window's large edit box: a multi-line box that holds texts of hundreds
// of megabytes and stays responsive.
//
// The text is held once, as UTF-8 in shared chunks (ChunkedText), with the
// engine's line breaks: "\r\n" as the user types or pastes them, and any
// "\r" or "\n" a result holds, each shown as a line break. Only the lines on
// screen are laid out and drawn (BoxLayout, BoxViewport), so that showing,
// scrolling and editing cost what the screen shows. A text the program
// writes is made into chunks on the writing thread and taken over here at
// once; a text read for a job is a copy of the chunk pointers, converted on
// the job's thread.
//
// The box wraps at its width, scrolls vertically (the scroll bar counts
// bytes), and offers what an edit box does: typing and input methods,
// selection by mouse and keys, the clipboard (and the X11 selection), drag
// and drop, undo and redo, and a context menu. Tab moves the focus on, and
// Esc goes to the window.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

#include "ui/box_layout.h"
#include "ui/box_viewport.h"
#include "ui/chunked_text.h"
#include "ui/edit_history.h"

class QMenu;
class QMimeData;

namespace nalvic {

class LargeTextBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Space around the text, as a text document leaves it.
    static constexpr int kMargin = 4;
    // Pasted or dropped text from this size on is converted on a thread of
    // its own, the box waiting for it without holding up the window.
    static constexpr qsizetype kConvertApartFrom = qsizetype{1} << 20;

    explicit LargeTextBox(QWidget* parent = nullptr);
    ~LargeTextBox() override;

    // The program's access to the text.
    const ChunkedText& chunks() const;
    // Replaces the text; the undo history starts afresh.
    void setChunks(ChunkedText text);
    // Adds text at the end; the undo history starts afresh.
    void appendChunks(const ChunkedText& text);
    // Empties the box as an edit that Ctrl+Z takes back.
    void clearUndoably();

    // QString forms, for small texts and tests: setPlainText takes the text
    // as the user gives it (each line break becomes "\r\n") and replaces the
    // box's text as one edit of the user's; exactText gives the text with
    // "\r\n" as "\n", as the clipboard gets it.
    void setPlainText(const QString& text);
    QString exactText() const;
    bool isEmpty() const { return chunks().empty(); }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The cursor and the selection, as byte positions of chunks().
    std::size_t cursorPosition() const { return cursor_; }
    std::size_t anchorPosition() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    std::size_t selectionStart() const { return std::min(cursor_, anchor_); }
    std::size_t selectionEnd() const { return std::max(cursor_, anchor_); }
    void setSelection(std::size_t anchor, std::size_t cursor);
    QString selectedText() const;

    bool isUndoAvailable() const { return history_.canUndo(); }
    bool isRedoAvailable() const { return history_.canRedo(); }

    QMenu* createStandardContextMenu();
    // The box's first visible position, for tests.
    std::size_t topPosition() const { return viewport_.top(); }
    // Waits for a paste being converted apart, and for large texts taken
    // out by edits to be packed; for tests.
    void waitForBackgroundWork();

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void deleteSelection();

signals:
    // Every change of the text, by the user or the program.
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class LargeTextBoxAccessible;

    // Editing: every change of the text goes through replace().
    void replace(std::size_t from, std::size_t to, ChunkedText inserted, EditHistory::Kind kind);
    void insertUserText(const QString& text, EditHistory::Kind kind);
    void insertFromMime(const QMimeData& source, std::optional<std::size_t> at);
    void moveSelection(std::size_t position);
    void removeSelectionOrStep(bool forward, QTextLayout::CursorMode mode);
    // Shows a change of the text and tells it.
    void afterTextChange();
    void restore(Selection selection);

    // The cursor.
    void moveCursor(std::size_t position, bool select, bool keepX = false);
    bool handleMotion(QKeyEvent& event);
    bool handleReadingKey(const QKeyEvent& event);
    bool handleEditingKey(const QKeyEvent& event);
    std::size_t lineMotion(int lines);
    void showCursor();
    void restartBlinking();
    QRect cursorRect() const;

    // The view.
    void updateScrollBar();
    void onScrollAction(int action);
    void onScrollValue(int value);
    QPointF textPoint(QPoint viewportPoint) const;
    std::size_t positionAt(QPoint viewportPoint) const;
    void extendSelectionTo(QPoint viewportPoint);
    void startDrag();
    void updateLayoutWidth();

    // Pastes and drops of large texts.
    void convertApart(QString text, std::size_t from, std::size_t to);
    // Puts in the text being converted apart, waiting for it if need be.
    void finishConvertingApart();
    bool busy() const { return convertingApart_; }
    void putOnSelectionClipboard();
    ChunkedText selectedChunks() const { return text_.slice(selectionStart(), selectionEnd()); }

    ChunkedText text_;
    // The layout and the view are worked out lazily, also in const queries.
    mutable BoxLayout layout_{text_};
    mutable BoxViewport viewport_{layout_};
    EditHistory history_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    std::optional<qreal> preferredX_;  // where Up and Down keep the cursor
    bool readOnly_ = false;
    bool cursorShown_ = false;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    bool updatingScrollBar_ = false;
    int scrollShift_ = 0;     // the scroll bar counts bytes >> scrollShift_
    int wheelRemainder_ = 0;  // angle delta short of a whole step

    // Mouse state.
    bool selecting_ = false;
    bool mayDrag_ = false;
    QPoint pressPoint_;
    QPoint lastMousePoint_;
    std::optional<std::pair<std::size_t, std::size_t>> selectingWords_;
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    std::optional<std::size_t> dropPosition_;
    bool droppedOnSelf_ = false;

    // A paste or drop converted on a thread of its own.
    bool convertingApart_ = false;
    std::jthread converter_;
};

}  // namespace nalvic
