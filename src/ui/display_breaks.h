// Where a long line is cut for display.
//
// A QPlainTextEdit lays out each paragraph as a whole, at a cost that grows
// with its length, so that one line of megabytes blocks the window for
// seconds. Showing every line longer than a piece length as several
// paragraphs of about that length keeps each layout short. The cuts go where
// the line may wrap anyway, so that a word is split only where no such place
// is near.
#pragma once

#include <QList>
#include <QStringView>

namespace nalvic {

// The positions p (0 <= p < text.size()) before which a display break goes so
// that no line of `text` is longer than `pieceLength`. The text continues a
// line that already holds `column` characters; p is 0 only when that line is
// full. "\n", "\r", U+2029 and the toolkit's own block separators U+FDD0
// and U+FDD1 end a line.
QList<qsizetype> displayBreakPositions(QStringView text, qsizetype pieceLength,
                                       qsizetype column = 0);

}  // namespace nalvic
