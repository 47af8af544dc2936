/*
 * Maps byte positions of a chunked text to segments of a line and lays each segment out with
 * QTextLayout when it is first asked for. Segment boundaries are computed from a line's start
 * alone, and the layouts are kept in a map keyed by segment start. Positions cross between bytes
 * and QString indexes through each layout's bytesAt table, shifted around any composed text. A
 * reference from layoutAt or layoutOf lasts until the next trimCache or setting change.
 */
#include "ui/box_layout.h"

#include <QTextBoundaryFinder>
#include <QTextOption>
#include <algorithm>

#include "ui/chunk_conversion.h"

namespace nalvic {
namespace {

// Layouts kept at most; a screen needs a few dozen.
constexpr std::size_t kKeptLayouts = 256;

}  // namespace

// lower_bound gives the first index whose byte offset reaches the position, which for a four-byte
// character is its first UTF-16 index. Past the composed text, indexes move by its length: with
// preeditAt 3 and preeditLength 2, index 4 becomes 6, while 3 stays before the composition.
int SegmentLayout::indexOf(std::size_t position) const {
    const std::size_t offset = position - segment.start;
    const auto at = std::lower_bound(bytesAt.begin(), bytesAt.end(), offset);
    auto index = static_cast<int>(at - bytesAt.begin());
    if (preeditAt >= 0 && index > preeditAt) index += preeditLength;
    return index;
}

std::size_t SegmentLayout::positionOf(int index) const {
    // Undoes indexOf: with preeditAt 3 and length 2, layout indexes 4 and 5 (inside the
    // composition) both give 3's position, and 6 gives 4's. The clamp keeps any index within the
    // table, whose last entry is the segment's end.
    if (preeditAt >= 0 && index > preeditAt) index = std::max(preeditAt, index - preeditLength);
    index = std::clamp(index, 0, static_cast<int>(bytesAt.size()) - 1);
    return segment.start + bytesAt[static_cast<std::size_t>(index)];
}

void BoxLayout::setWidth(qreal width) {
    // An unchanged width keeps the layouts, while font and tab stop drop them every time.
    if (width == width_) return;
    width_ = width;
    invalidate();
}

void BoxLayout::setFont(const QFont& font) {
    font_ = font;
    invalidate();
}

void BoxLayout::setTabStop(qreal distance) {
    tabStop_ = distance;
    invalidate();
}

void BoxLayout::setPreedit(std::optional<Preedit> preedit) {
    // Only the segments holding the old and the new composition position are laid out again.
    if (preedit_) layouts_.erase(segmentAt(preedit_->position).start);
    preedit_ = std::move(preedit);
    if (preedit_) layouts_.erase(segmentAt(preedit_->position).start);
}

// Where the segment `index` of the line that starts at `lineStart` begins:
// every kSegmentBytes, moved back to the start of a character. Each
// boundary follows from the line's start alone, so any segment can be
// found without the ones before it.
std::size_t BoxLayout::segmentBoundary(std::size_t lineStart, std::size_t index) const {
    std::size_t at = lineStart + index * kSegmentBytes;
    while (at > lineStart && at < text_.size() && isUtf8Continuation(text_.byteAt(at))) --at;
    return at;
}

Segment BoxLayout::segmentAt(std::size_t position) const {
    position = std::min(position, text_.size());
    const std::size_t lineStart = text_.lineStart(position);
    const std::size_t lineEnd = text_.lineEnd(position);
    // A boundary lies at most a few bytes before its multiple of the size.
    std::size_t index = (position - lineStart) / kSegmentBytes;
    // Example: in a line starting at 0 whose byte 8192 lies inside a three-byte character starting
    // at 8190, position 8190 first gives index 0. Boundary 1 is 8190, though, so the position goes
    // to segment 1.
    if (const std::size_t next = segmentBoundary(lineStart, index + 1);
        next <= position && next < lineEnd)
        ++index;
    // A position at the end of the line belongs to its last segment.
    if (index > 0 && segmentBoundary(lineStart, index) >= lineEnd) --index;
    // Example: a line of exactly 8192 bytes with position 8192 first gives index 1, whose boundary
    // is the line's end, so index 0 and the segment 0 to 8192 result. An empty line gives one
    // empty segment.
    const std::size_t start = segmentBoundary(lineStart, index);
    return {start, std::min(lineEnd, segmentBoundary(lineStart, index + 1)), lineEnd};
}

std::optional<Segment> BoxLayout::nextSegment(const Segment& segment) const {
    // A segment that stops inside its line is followed at its end. Otherwise the next line starts
    // past the line break, and a break length of 0 means the text ends here.
    if (!segment.endsLine()) return segmentAt(segment.end);
    const std::size_t breakLength = text_.breakLength(segment.lineEnd);
    if (breakLength == 0) return std::nullopt;
    return segmentAt(segment.lineEnd + breakLength);
}

std::optional<Segment> BoxLayout::previousSegment(const Segment& segment) const {
    if (segment.start == 0) return std::nullopt;
    const std::size_t lineStart = text_.lineStart(segment.start);
    if (segment.start > lineStart) return segmentAt(segment.start - 1);
    // The line before ends at the line break before this one.
    std::size_t breakAt = segment.start - 1;
    // A two-byte break starts one byte earlier. segmentAt of the previous line's end then gives
    // that line's last segment.
    if (breakAt > 0 && text_.breakLength(breakAt - 1) == 2) --breakAt;
    return segmentAt(breakAt);
}

void BoxLayout::trimCache() {
    // Clears everything at once rather than evicting a few, so every reference handed out since
    // the last trim stays valid until the next one.
    if (layouts_.size() > kKeptLayouts) layouts_.clear();
}

std::size_t BoxLayout::boundaryAtOrBefore(std::size_t position) const {
    position = std::min(position, text_.size());
    while (position > 0 && !text_.isBoundary(position)) --position;
    return position;
}

const SegmentLayout& BoxLayout::layoutAt(std::size_t position) {
    return layoutOf(segmentAt(position));
}

const SegmentLayout& BoxLayout::layoutOf(const Segment& segment) {
    auto found = layouts_.find(segment.start);
    // A kept layout serves only while its end still matches the segment asked for; otherwise it is
    // rebuilt in its place.
    if (found != layouts_.end() && found->second->segment.end == segment.end) return *found->second;
    auto& kept = layouts_[segment.start];
    kept = makeLayout(segment);
    return *kept;
}

std::unique_ptr<SegmentLayout> BoxLayout::makeLayout(const Segment& segment) const {
    auto made = std::make_unique<SegmentLayout>();
    made->segment = segment;
    const std::string bytes = text_.copy(segment.start, segment.end);
    made->text = utf8ToQString(bytes);
    // The byte offset of every UTF-16 index: a character of four bytes
    // takes two indexes, the second inside it, which no position names.
    made->bytesAt.reserve(static_cast<std::size_t>(made->text.size()) + 1);
    // Example: bytes for "a", a two-byte "é" and a four-byte character give bytesAt 0, 1, 3, 3 and
    // then the end 7. These match the four UTF-16 indexes and the end.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isUtf8Continuation(byte)) continue;
        made->bytesAt.push_back(i);
        // A lead byte of 0xF0 or more begins four bytes, which UTF-16 holds as a surrogate pair.
        if (byte >= 0xF0) made->bytesAt.push_back(i);
    }
    made->bytesAt.push_back(bytes.size());

    QTextLayout& layout = made->layout;
    layout.setText(made->text);
    layout.setFont(font_);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(tabStop_);
    layout.setTextOption(option);
    // Composition at a segment's end shows here only when the segment ends its line. Otherwise the
    // next segment, which starts at that position, shows it.
    if (preedit_ && preedit_->position >= segment.start && preedit_->position <= segment.end &&
        (preedit_->position < segment.end || segment.endsLine())) {
        made->preeditAt = made->indexOf(preedit_->position);
        made->preeditLength = static_cast<int>(preedit_->text.size());
        layout.setPreeditArea(made->preeditAt, preedit_->text);
        QList<QTextLayout::FormatRange> formats = preedit_->formats;
        // Format ranges count from the composed text's start, so they move to its place in the
        // layout.
        for (QTextLayout::FormatRange& range : formats) range.start += made->preeditAt;
        layout.setFormats(formats);
    }
    layout.beginLayout();
    qreal y = 0;
    // Every line takes the box's full width and sits below the one before. The sum of the heights
    // is what forEachShown steps by.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    made->height = y;
    return made;
}

VisualLine BoxLayout::lineAt(std::size_t position) {
    const SegmentLayout& laid = layoutAt(position);
    const int index = laid.indexOf(position);
    int line = 0;
    // The last line starting at or before the index wins, so a wrap position goes to the later
    // line.
    for (int i = 0; i < laid.lineCount(); ++i)
        if (laid.layout.lineAt(i).textStart() <= index) line = i;
    return {laid.segment.start, line};
}

std::optional<VisualLine> BoxLayout::lineBelow(const VisualLine& line) {
    const SegmentLayout& laid = layoutAt(line.segmentStart);
    if (line.line + 1 < laid.lineCount()) return VisualLine{line.segmentStart, line.line + 1};
    const std::optional<Segment> next = nextSegment(laid.segment);
    if (!next) return std::nullopt;
    return VisualLine{next->start, 0};
}

std::optional<VisualLine> BoxLayout::lineAbove(const VisualLine& line) {
    if (line.line > 0) return VisualLine{line.segmentStart, line.line - 1};
    const std::optional<Segment> previous = previousSegment(segmentAt(line.segmentStart));
    if (!previous) return std::nullopt;
    // Above a segment's first line comes the previous segment's last line, which may need laying
    // out first.
    return VisualLine{previous->start, layoutOf(*previous).lineCount() - 1};
}

std::size_t BoxLayout::lineStart(const VisualLine& line) {
    const SegmentLayout& laid = layoutAt(line.segmentStart);
    return laid.positionOf(laid.layout.lineAt(line.line).textStart());
}

std::size_t BoxLayout::lineEnd(const VisualLine& line) {
    const SegmentLayout& laid = layoutAt(line.segmentStart);
    const QTextLine textLine = laid.layout.lineAt(line.line);
    return laid.positionOf(textLine.textStart() + textLine.textLength());
}

QTextLine BoxLayout::textLine(const VisualLine& line) {
    return layoutAt(line.segmentStart).layout.lineAt(line.line);
}

std::size_t BoxLayout::nextPosition(std::size_t position, QTextLayout::CursorMode mode) {
    const Segment segment = segmentAt(position);
    // segmentAt places a position at or past a segment's end only at its line's end. From there
    // the step crosses the line break, and at the text's end the position stays.
    if (position >= segment.end) {
        const std::size_t breakLength = text_.breakLength(segment.lineEnd);
        return breakLength > 0 ? segment.lineEnd + breakLength : position;
    }
    const SegmentLayout& laid = layoutOf(segment);
    return laid.positionOf(laid.layout.nextCursorPosition(laid.indexOf(position), mode));
}

std::size_t BoxLayout::previousPosition(std::size_t position, QTextLayout::CursorMode mode) {
    const Segment segment = segmentAt(position);
    if (position > segment.start) {
        const SegmentLayout& laid = layoutOf(segment);
        return laid.positionOf(laid.layout.previousCursorPosition(laid.indexOf(position), mode));
    }
    if (position == 0) return 0;
    // Within one line the previous segment ends exactly here, so the step is taken back from the
    // end of that segment's layout.
    if (const std::optional<Segment> previous = previousSegment(segment);
        previous && previous->end == segment.start) {
        const SegmentLayout& laid = layoutOf(*previous);
        return laid.positionOf(
            laid.layout.previousCursorPosition(static_cast<int>(laid.text.size()), mode));
    }
    // At a line's start: the line break before it is one step.
    return position >= 2 && text_.breakLength(position - 2) == 2 ? position - 2 : position - 1;
}

qreal BoxLayout::xOf(std::size_t position) {
    const SegmentLayout& laid = layoutAt(position);
    const int index = laid.indexOf(position);
    return laid.layout.lineForTextPosition(index).cursorToX(index);
}

std::size_t BoxLayout::positionAtX(const VisualLine& line, qreal x) {
    const SegmentLayout& laid = layoutAt(line.segmentStart);
    const QTextLine textLine = laid.layout.lineAt(line.line);
    int index = textLine.xToCursor(x);
    // The end of a wrapped line is where the next one begins: stay on this one.
    if (line.line + 1 < laid.lineCount() && index >= textLine.textStart() + textLine.textLength())
        index = laid.layout.previousCursorPosition(index);
    return laid.positionOf(index);
}

std::pair<std::size_t, std::size_t> BoxLayout::wordAt(std::size_t position) {
    const SegmentLayout& laid = layoutAt(position);
    const int index = laid.indexOf(position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, laid.text);
    finder.setPosition(index);
    // A position already at a word's start keeps it; otherwise the word begins at the previous
    // boundary.
    const qsizetype start = finder.isAtBoundary() &&
                                    (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                                ? index
                                : finder.toPreviousBoundary();
    finder.setPosition(index);
    const qsizetype end = finder.toNextBoundary();
    // A search that finds no boundary gives -1. The start then falls back to the segment's start
    // and the end to its end, so a word never spans segments.
    return {laid.positionOf(static_cast<int>(std::max<qsizetype>(start, 0))),
            laid.positionOf(static_cast<int>(end < 0 ? laid.text.size() : end))};
}

}  // namespace nalvic
