#include "ui/display_breaks.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace nalvic {
namespace {

// How far before the ideal cut a break opportunity is looked for, and how
// much text after it decides whether the cut is one.
constexpr qsizetype kLookBack = 64;
constexpr qsizetype kLookAhead = 8;

// The characters that end a paragraph when inserted through a QTextCursor.
constexpr bool isParagraphEnd(char16_t c) {
    if (c < 0x2029) return c == u'\n' || c == u'\r';
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Like std::find_if(at, end, isParagraphEnd), but fast over long lines: each
// chunk is tested without branches, which the compiler turns into vector code.
const char16_t* findParagraphEnd(const char16_t* at, const char16_t* end) {
    constexpr qsizetype kChunk = 64;
    for (; end - at >= kChunk; at += kChunk) {
        unsigned found = 0;
        for (qsizetype i = 0; i < kChunk; ++i) {
            const char16_t c = at[i];
            found |= unsigned(c == u'\n') | unsigned(c == u'\r') | unsigned(c == 0x2029) |
                     unsigned(c == 0xFDD0) | unsigned(c == 0xFDD1);
        }
        if (found) break;
    }
    return std::find_if(at, end, isParagraphEnd);
}

// The last boundary of `type` at or before `target` and after `lowest`, or -1.
qsizetype boundaryAtOrBefore(QTextBoundaryFinder::BoundaryType type, QStringView text,
                             qsizetype target, qsizetype lowest) {
    const qsizetype from = std::max(lowest, target - kLookBack);
    const qsizetype to = std::min(text.size(), target + kLookAhead);
    QTextBoundaryFinder finder(type, text.data() + from, to - from);
    finder.setPosition(target - from);
    const qsizetype found = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    // The window's own start counts as a boundary, but only by accident.
    return found > 0 ? from + found : -1;
}

// A line-break opportunity near `target`, else a character boundary, else
// `target` itself, moved off the middle of a surrogate pair.
qsizetype cutNear(QStringView text, qsizetype target, qsizetype lowest) {
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme})
        if (const qsizetype at = boundaryAtOrBefore(type, text, target, lowest); at > 0) return at;
    if (target > lowest && text[target].isLowSurrogate() && text[target - 1].isHighSurrogate())
        return target - 1;
    return target;
}

}  // namespace

QList<qsizetype> displayBreakPositions(QStringView text, qsizetype pieceLength, qsizetype column) {
    QList<qsizetype> cuts;
    if (pieceLength <= 0) return cuts;
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    qsizetype lineStart = -column;
    for (const char16_t* at = begin; at != end;) {
        const char16_t* lineEnd = findParagraphEnd(at, end);
        const qsizetype stop = lineEnd - begin;
        while (stop - lineStart > pieceLength) {
            const qsizetype ideal = lineStart + pieceLength;
            // A text that continues a full line is cut right where it joins.
            const qsizetype lowest = std::max<qsizetype>(lineStart + 1, 1);
            const qsizetype cut = ideal <= 0 ? 0 : cutNear(text, ideal, lowest);
            cuts.append(cut);
            lineStart = cut;
        }
        if (lineEnd == end) break;
        at = lineEnd + 1;
        lineStart = at - begin;
    }
    return cuts;
}

}  // namespace nalvic
