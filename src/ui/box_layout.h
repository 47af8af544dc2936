// How a large box's text is laid out on screen, one piece at a time.
//
// A line of the text (up to its line break) is cut into segments of at most
// kSegmentBytes, and each segment is laid out on its own with QTextLayout,
// wrapped at the box's width. Only the segments that are drawn, or that the
// cursor moves through, are ever laid out; their layouts are kept until the
// text, the width or the font changes. So the cost of showing a text follows
// what is on screen, not the size of the text. A line longer than a segment
// breaks at each segment's end, as if wrapped there.
//
// A visual line is a line of a segment's layout. Positions are byte offsets
// into the text; within a segment's layout, QString indexes.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/chunked_text.h"

namespace nalvic {

struct Segment {
    std::size_t start = 0;    // first byte
    std::size_t end = 0;      // one past the last byte
    std::size_t lineEnd = 0;  // where its text line ends (its line break or the text's end)
    bool endsLine() const { return end == lineEnd; }
};

// A segment laid out, and how its QString indexes map to byte positions.
struct SegmentLayout {
    Segment segment;
    QString text;
    QTextLayout layout;
    std::vector<std::size_t> bytesAt;  // the byte offset of each index of `text`, and of its end
    qreal height = 0;
    // Text being composed stands in the layout at this index of `text`.
    int preeditAt = -1;
    int preeditLength = 0;

    int lineCount() const { return layout.lineCount(); }
    // The layout's index of a byte position in the segment, and back; an
    // index inside composed text gives the position it is composed at.
    int indexOf(std::size_t position) const;
    std::size_t positionOf(int index) const;
};

// A line on screen: the segment it belongs to and its number there.
struct VisualLine {
    std::size_t segmentStart = 0;
    int line = 0;
    friend bool operator==(const VisualLine&, const VisualLine&) = default;
};

// Text being composed by an input method, shown at a position.
struct Preedit {
    std::size_t position = 0;
    QString text;
    QList<QTextLayout::FormatRange> formats;  // indexes of `text`
    int cursor = 0;                           // where in `text` the cursor stands
};

class BoxLayout {
public:
    static constexpr std::size_t kSegmentBytes = 8192;

    explicit BoxLayout(const ChunkedText& text) : text_(text) {}

    // What the layouts depend on; each change drops them.
    void setWidth(qreal width);
    void setFont(const QFont& font);
    void setTabStop(qreal distance);
    void setPreedit(std::optional<Preedit> preedit);
    const std::optional<Preedit>& preedit() const { return preedit_; }
    // The text changed.
    void invalidate() { layouts_.clear(); }
    // Drops the layouts kept when there are many; layouts handed out before
    // stay valid until then.
    void trimCache();

    std::size_t textSize() const { return text_.size(); }
    // The nearest position at or before `position` that is no place inside
    // a character or a line break.
    std::size_t boundaryAtOrBefore(std::size_t position) const;

    Segment segmentAt(std::size_t position) const;
    const SegmentLayout& layoutAt(std::size_t position);
    const SegmentLayout& layoutOf(const Segment& segment);
    std::optional<Segment> nextSegment(const Segment& segment) const;
    std::optional<Segment> previousSegment(const Segment& segment) const;

    // The visual line that shows a position (the later one where a line wraps).
    VisualLine lineAt(std::size_t position);
    std::optional<VisualLine> lineBelow(const VisualLine& line);
    std::optional<VisualLine> lineAbove(const VisualLine& line);
    // The first and one past the last position of a visual line.
    std::size_t lineStart(const VisualLine& line);
    std::size_t lineEnd(const VisualLine& line);
    QTextLine textLine(const VisualLine& line);

    // Moving the cursor: the next or previous cursor position (a grapheme
    // or a word away; a line break is one step), the horizontal place of a
    // position in its visual line, the position nearest a horizontal place
    // in a visual line, and the word around a position.
    std::size_t nextPosition(std::size_t position, QTextLayout::CursorMode mode);
    std::size_t previousPosition(std::size_t position, QTextLayout::CursorMode mode);
    qreal xOf(std::size_t position);
    std::size_t positionAtX(const VisualLine& line, qreal x);
    std::pair<std::size_t, std::size_t> wordAt(std::size_t position);

private:
    std::unique_ptr<SegmentLayout> makeLayout(const Segment& segment) const;
    std::size_t segmentBoundary(std::size_t lineStart, std::size_t index) const;

    const ChunkedText& text_;
    qreal width_ = 100;
    QFont font_;
    qreal tabStop_ = 80;
    std::optional<Preedit> preedit_;
    std::map<std::size_t, std::unique_ptr<SegmentLayout>> layouts_;
};

}  // namespace nalvic
