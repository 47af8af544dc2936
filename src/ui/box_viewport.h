// Which lines of a large box's text are on screen.
//
// The view is known by the first position of its top visual line; it is
// drawn from there down, one segment's layout after another, for as many
// lines as the height holds. So showing, scrolling and hit-testing cost what
// the screen shows, whatever the size of the text. The scroll bar counts
// bytes: its position is the top line's place in the text.
#pragma once

#include <QPointF>
#include <cstddef>
#include <functional>
#include <optional>

#include "ui/box_layout.h"

namespace nalvic {

class BoxViewport {
public:
    explicit BoxViewport(BoxLayout& layout) : layout_(layout) {}

    void setHeight(qreal height) { height_ = height; }
    qreal height() const { return height_; }
    std::size_t top() const { return top_; }

    // Shows the visual line that holds `position` at the top, then moves
    // the view up as far as needed to fill the screen at the text's end.
    void showFrom(std::size_t position);
    void scrollLines(int lines);
    // Scrolls the least that shows the line of `position` whole.
    void ensureVisible(std::size_t position);
    // Keeps the view on the same text across an edit that replaced
    // `removed` bytes at `at` with `inserted`.
    void followEdit(std::size_t at, std::size_t removed, std::size_t inserted);
    // Puts the last lines at the bottom of the screen.
    void showEnd();

    // f(layout, y, firstLine) for every segment on screen, `y` being where
    // its first line (not necessarily shown) would stand.
    void forEachShown(const std::function<void(const SegmentLayout&, qreal, int)>& f);
    // The position at a point of the screen (relative to the text's
    // top-left corner).
    std::size_t positionAt(QPointF point);
    // Where the visual line of a position stands on screen, if it does:
    // its top and height.
    std::optional<std::pair<qreal, qreal>> lineOnScreen(std::size_t position);
    // The number of whole lines on screen from the top; at least 1.
    int linesShown();
    // The position past the last line on screen, for the scroll bar.
    std::size_t bottom();

private:
    // The topmost line from which the screen, already `filled` from `line`
    // down, still holds every line down to `line`.
    VisualLine highestFitting(VisualLine line, qreal filled);

    BoxLayout& layout_;
    qreal height_ = 0;
    std::size_t top_ = 0;
};

}  // namespace nalvic
