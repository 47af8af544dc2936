/*
 * Keeps the byte position of the top visual line shown and answers screen questions by walking
 * visual lines down from it through BoxLayout, which lays out segments only as the walk reaches
 * them. Each public step calls trimCache first, so layout references held during the walk stay
 * valid. Scrolling and edits end in showFrom, which snaps top_ to a line start and pulls it up
 * when the text ends above the screen's bottom.
 */
#include "ui/box_viewport.h"

#include <algorithm>

namespace nalvic {
namespace {

// Walks the visual lines from `from` down, calling f(line, y, height) with
// each line's top until f returns false or the text ends.
template <typename F>
void walkDown(BoxLayout& layout, VisualLine from, F&& f) {
    qreal y = 0;
    for (std::optional<VisualLine> line = from; line; line = layout.lineBelow(*line)) {
        const qreal height = layout.textLine(*line).height();
        if (!f(*line, y, height)) return;
        y += height;
    }
}

}  // namespace

void BoxViewport::showFrom(std::size_t position) {
    layout_.trimCache();
    // top_ is always a visual line's start, so later walks begin from a whole line.
    top_ = layout_.lineStart(layout_.lineAt(layout_.boundaryAtOrBefore(position)));
    // At the end of the text, lines from above fill the screen.
    qreal filled = 0;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine&, qreal y, qreal height) {
        filled = y + height;
        return filled < height_;
    });
    // filled is the bottom of the last line walked. When it stays under height_, the text ended
    // before the screen did.
    if (filled < height_) top_ = layout_.lineStart(highestFitting(layout_.lineAt(top_), filled));
}

VisualLine BoxViewport::highestFitting(VisualLine line, qreal filled) {
    while (const std::optional<VisualLine> above = layout_.lineAbove(line)) {
        const qreal height = layout_.textLine(*above).height();
        // Stops at the first line above that would overflow, so the lines from the result down fit
        // on the screen.
        if (filled + height > height_) break;
        filled += height;
        line = *above;
    }
    return line;
}

void BoxViewport::scrollLines(int lines) {
    layout_.trimCache();
    VisualLine line = layout_.lineAt(top_);
    for (; lines > 0; --lines) {
        const std::optional<VisualLine> below = layout_.lineBelow(line);
        if (!below) break;
        line = *below;
    }
    for (; lines < 0; ++lines) {
        const std::optional<VisualLine> above = layout_.lineAbove(line);
        if (!above) break;
        line = *above;
    }
    showFrom(layout_.lineStart(line));
}

void BoxViewport::ensureVisible(std::size_t position) {
    layout_.trimCache();
    const VisualLine target = layout_.lineAt(position);
    if (layout_.lineStart(target) < top_) {
        top_ = layout_.lineStart(target);
        return;
    }
    bool shown = false;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine& line, qreal y, qreal height) {
        // A line taller than the screen counts as shown when it is the top one.
        if (line == target) shown = y + height <= height_ || y == 0;
        return line != target && y + height < height_;
    });
    if (shown) return;
    // The line goes to the bottom of the screen.
    top_ = layout_.lineStart(highestFitting(target, layout_.textLine(target).height()));
}

void BoxViewport::followEdit(std::size_t at, std::size_t removed, std::size_t inserted) {
    // Example: with top_ at 500, removing 50 bytes and inserting 20 at 100 gives 470. If the
    // removal reached past 500, top_ falls back to 100. showFrom then snaps it to a line start.
    if (top_ > at) top_ = top_ >= at + removed ? top_ - removed + inserted : at;
    showFrom(top_);
}

void BoxViewport::showEnd() { showFrom(layout_.textSize()); }

void BoxViewport::forEachShown(const std::function<void(const SegmentLayout&, qreal, int)>& f) {
    layout_.trimCache();
    const VisualLine first = layout_.lineAt(top_);
    const SegmentLayout* laid = &layout_.layoutAt(first.segmentStart);
    qreal y = -laid->layout.lineAt(first.line).y();
    for (int line = first.line;; line = 0) {
        f(*laid, y, line);
        y += laid->height;
        if (y >= height_) return;
        const std::optional<Segment> next = layout_.nextSegment(laid->segment);
        if (!next) return;
        laid = &layout_.layoutOf(*next);
    }
}

std::size_t BoxViewport::positionAt(QPointF point) {
    layout_.trimCache();
    std::size_t found = top_;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine& line, qreal y, qreal height) {
        const SegmentLayout& laid = layout_.layoutAt(line.segmentStart);
        found = laid.positionOf(laid.layout.lineAt(line.line).xToCursor(point.x()));
        // The walk ends at the line holding point.y, or at the last line when the point lies below
        // the text. x is mapped within that line.
        return point.y() >= y + height;
    });
    return found;
}

std::optional<std::pair<qreal, qreal>> BoxViewport::lineOnScreen(std::size_t position) {
    if (position < top_) return std::nullopt;
    layout_.trimCache();
    const VisualLine target = layout_.lineAt(position);
    std::optional<std::pair<qreal, qreal>> place;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine& line, qreal y, qreal height) {
        if (line == target) place = std::pair(y, height);
        return line != target && y + height < height_;
    });
    return place;
}

int BoxViewport::linesShown() {
    layout_.trimCache();
    int lines = 0;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine&, qreal y, qreal height) {
        // Only whole lines count, but at least one is reported.
        if (y + height <= height_) ++lines;
        return y + height < height_;
    });
    return std::max(lines, 1);
}

std::size_t BoxViewport::bottom() {
    layout_.trimCache();
    std::size_t end = top_;
    walkDown(layout_, layout_.lineAt(top_), [&](const VisualLine& line, qreal y, qreal height) {
        end = layout_.lineEnd(line);
        // The line crossing the bottom edge is walked too, so end is the end of the last line that
        // begins above that edge.
        return y + height < height_;
    });
    return end;
}

}  // namespace nalvic
