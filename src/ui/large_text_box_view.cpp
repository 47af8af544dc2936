// The large box's drawing, scrolling and cursor: what is on screen.
#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextCharFormat>
#include <algorithm>

#include "ui/large_text_box.h"

namespace nalvic {
namespace {

// The scroll bar's range is an int: a text beyond this many bytes is
// counted in larger units.
constexpr std::size_t kScrollRange = std::size_t{1} << 30;

}  // namespace

// Only the segments the viewport shows are laid out and painted, each one offset by the margin
// plus its y. Colours come from one palette group, chosen by state: disabled wins over focus, and
// a box without focus paints with the Inactive group.
void LargeTextBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRectF clip = event->rect();
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                       : hasFocus() ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const std::size_t from = selectionStart();
    const std::size_t to = selectionEnd();
    // The caret shows only while the blink phase is on, the box has focus and it is editable.
    const bool drawCursor = cursorShown_ && hasFocus() && !readOnly_;
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // The input method's cursor offset inside its uncommitted pre-edit text is added to the caret
    // index, so the caret sits inside that text. It is 0 when there is no pre-edit.
    const int preeditCursor = [this] {
        const std::optional<Preedit>& preedit = layout_.preedit();
        return preedit ? preedit->cursor : 0;
    }();

    viewport_.forEachShown([&](const SegmentLayout& laid, qreal y, int) {
        const Segment& segment = laid.segment;
        const QPointF origin(kMargin, kMargin + y);
        QList<QTextLayout::FormatRange> selections;
        // The selection must be non-empty and overlap this segment, and it is clipped to the
        // segment. For example, selection 10–30 on segment 20–50 highlights from the index of 20
        // to the index of 30.
        if (from < to && to > segment.start && from <= segment.end) {
            const int start = laid.indexOf(std::max(from, segment.start));
            const int end = laid.indexOf(std::min(to, segment.end));
            // A selection that starts exactly at segment.end clips to zero length and is skipped.
            if (end > start) selections.append({start, end - start, selected});
        }
        laid.layout.draw(&painter, origin, selections, clip);
        // A selected line break shows as a space's width of selection.
        if (segment.endsLine() && from <= segment.lineEnd && to > segment.lineEnd) {
            const QTextLine last = laid.layout.lineAt(laid.lineCount() - 1);
            painter.fillRect(QRectF(origin.x() + last.naturalTextWidth(), origin.y() + last.y(),
                                    fontMetrics().horizontalAdvance(u' '), last.height()),
                             selected.background());
        }
        // A position equal to segment.end is drawn by this segment only if the segment ends a
        // line, so a position where two segments meet inside a line never gets two carets.
        const auto holds = [&](std::size_t position) {
            return position >= segment.start &&
                   (position < segment.end || (position == segment.end && segment.endsLine()));
        };
        if (drawCursor && holds(cursor_))
            laid.layout.drawCursor(&painter, origin, laid.indexOf(cursor_) + preeditCursor,
                                   cursorWidth);
        // The drop marker is drawn without the pre-edit offset and no matter the focus or blink
        // state.
        if (dropPosition_ && holds(*dropPosition_))
            laid.layout.drawCursor(&painter, origin, laid.indexOf(*dropPosition_), cursorWidth);
    });
}

void LargeTextBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateLayoutWidth();
}

void LargeTextBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        layout_.setFont(font());
        updateLayoutWidth();
    }
}

void LargeTextBox::updateLayoutWidth() {
    // Both sizes subtract the margin on each side and are kept at 1 or more, so a tiny viewport
    // never gives a zero or negative size.
    layout_.setWidth(std::max(1, viewport()->width() - 2 * kMargin));
    viewport_.setHeight(std::max(1, viewport()->height() - 2 * kMargin));
    // Laying out again from the same top keeps the first shown text in place after a reflow,
    // before the scroll bar is rebuilt to match.
    viewport_.showFrom(viewport_.top());
    updateScrollBar();
    viewport()->update();
}

// Overriding this with an empty body stops QAbstractScrollArea from shifting viewport pixels;
// every frame is repainted from viewport_.
void LargeTextBox::scrollContentsBy(int, int) {
    // The scroll bar's moves are followed in onScrollValue.
}

void LargeTextBox::updateScrollBar() {
    // The bar works in byte positions shifted right until the text size fits under kScrollRange.
    // For example, a text of 3·2^30 bytes gives a shift of 2, so one bar unit is 4 bytes.
    scrollShift_ = 0;
    while ((text_.size() >> scrollShift_) >= kScrollRange) ++scrollShift_;
    // The range's top end is the top of a throwaway viewport of the same height scrolled to the
    // end, so the real viewport does not move.
    BoxViewport end(layout_);
    end.setHeight(viewport_.height());
    end.showEnd();
    const auto scaled = [this](std::size_t position) {
        return static_cast<int>(position >> scrollShift_);
    };
    const std::size_t shown = viewport_.bottom() - viewport_.top();
    QScrollBar* bar = verticalScrollBar();
    // The flag keeps onScrollValue from moving the viewport to the scaled value, which would lose
    // the low bits of top.
    updatingScrollBar_ = true;
    bar->setRange(0, scaled(end.top()));
    bar->setPageStep(std::max(1, scaled(shown)));
    // The single step is the bytes shown divided by the number of lines shown, roughly one line's
    // worth.
    bar->setSingleStep(std::max(1, scaled(shown) / viewport_.linesShown()));
    bar->setValue(scaled(viewport_.top()));
    updatingScrollBar_ = false;
}

void LargeTextBox::onScrollAction(int action) {
    // A page keeps one line of overlap. Arrows and pages scroll by lines, not by the bar's byte
    // steps.
    const int page = std::max(1, viewport_.linesShown() - 1);
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: viewport_.scrollLines(1); break;
    case QAbstractSlider::SliderSingleStepSub: viewport_.scrollLines(-1); break;
    case QAbstractSlider::SliderPageStepAdd: viewport_.scrollLines(page); break;
    case QAbstractSlider::SliderPageStepSub: viewport_.scrollLines(-page); break;
    case QAbstractSlider::SliderToMinimum: viewport_.showFrom(0); break;
    case QAbstractSlider::SliderToMaximum: viewport_.showEnd(); break;
    default: return;  // a drag: onScrollValue follows it
    }
    // Setting the slider position in this slot overrides where the bar itself would move for the
    // action. onScrollValue then finds the value equal to the scaled top and leaves the viewport
    // alone.
    verticalScrollBar()->setSliderPosition(static_cast<int>(viewport_.top() >> scrollShift_));
    viewport()->update();
}

void LargeTextBox::onScrollValue(int value) {
    // Values set by updateScrollBar are ignored here.
    if (updatingScrollBar_) return;
    if (static_cast<std::size_t>(value) != viewport_.top() >> scrollShift_) {
        // At the maximum, showEnd is used because shifting the value back left can stop short of
        // the true end. For example, with a shift of 2, value 5 means byte 20.
        if (value >= verticalScrollBar()->maximum())
            viewport_.showEnd();
        else
            viewport_.showFrom(static_cast<std::size_t>(value) << scrollShift_);
    }
    viewport()->update();
}

void LargeTextBox::wheelEvent(QWheelEvent* event) {
    // Ctrl+wheel is left to the parent widget.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    // High-resolution deltas pile up until they make a full step; two 60-unit events give one
    // step. C++ keeps the remainder's sign, so −150 gives one step back with −30 left over.
    // Turning the wheel up gives a positive delta, which scrolls toward the start.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        viewport_.scrollLines(-steps * QApplication::wheelScrollLines());
        updateScrollBar();
        viewport()->update();
    }
    event->accept();
}

QPointF LargeTextBox::textPoint(QPoint viewportPoint) const {
    // Turns viewport coordinates into layout coordinates by removing the margin.
    return QPointF(viewportPoint) - QPointF(kMargin, kMargin);
}

std::size_t LargeTextBox::positionAt(QPoint viewportPoint) const {
    return viewport_.positionAt(textPoint(viewportPoint));
}

// ---- The cursor ----

void LargeTextBox::moveCursor(std::size_t position, bool select, bool keepX) {
    const std::size_t oldCursor = cursor_;
    const std::size_t oldAnchor = anchor_;
    // cursor_ stores what layout_.boundaryAtOrBefore returns, not the raw position asked for.
    cursor_ = layout_.boundaryAtOrBefore(position);
    if (!select) anchor_ = cursor_;
    // With keepX set, preferredX_ survives, so moving up or down keeps aiming at the same column.
    if (!keepX) preferredX_.reset();
    showCursor();
    if (cursor_ != oldCursor) emit cursorPositionChanged();
    if (cursor_ != oldCursor || anchor_ != oldAnchor) {
        // Moving a collapsed cursor to another collapsed spot sends cursorPositionChanged but not
        // selectionChanged.
        if (oldCursor != oldAnchor || cursor_ != anchor_) emit selectionChanged();
        if (QAccessible::isActive()) {
            // Assistive tools get offsets counted by text_.unitsBefore, not byte positions.
            const auto offset = [this](std::size_t at) {
                return static_cast<int>(text_.unitsBefore(at));
            };
            QAccessibleTextCursorEvent moved(this, offset(cursor_));
            QAccessible::updateAccessibility(&moved);
            QAccessibleTextSelectionEvent selected(this, offset(selectionStart()),
                                                   offset(selectionEnd()));
            selected.setCursorPosition(offset(cursor_));
            QAccessible::updateAccessibility(&selected);
        }
    }
}

void LargeTextBox::showCursor() {
    // The order matters: scroll the cursor into view, rebuild the bar from the new top, then
    // restart the blink so a moved caret is shown at once.
    viewport_.ensureVisible(cursor_);
    updateScrollBar();
    restartBlinking();
    viewport()->update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                               Qt::ImSurroundingText | Qt::ImAnchorPosition);
}

void LargeTextBox::restartBlinking() {
    // A flash time below 2 leaves the caret shown without blinking. For example, 1000 ms runs the
    // timer every 500 ms.
    cursorShown_ = hasFocus() && !readOnly_;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (cursorShown_ && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    viewport()->update();
}

QRect LargeTextBox::cursorRect() const {
    const std::optional<std::pair<qreal, qreal>> line = viewport_.lineOnScreen(cursor_);
    // An empty rect comes back when the cursor's line is not on screen. The line pair gives its y
    // first and its height second.
    if (!line) return {};
    const qreal x = layout_.xOf(cursor_);
    const QRect inViewport(static_cast<int>(kMargin + x), static_cast<int>(kMargin + line->first),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this),
                           static_cast<int>(line->second));
    // Viewport coordinates are shifted by the viewport's offset inside the widget, so the rect is
    // in widget coordinates.
    return inViewport.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

void LargeTextBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Gaining or losing focus starts or stops the blink and repaints with the new colour group.
    restartBlinking();
}

void LargeTextBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    restartBlinking();
}

}  // namespace nalvic
