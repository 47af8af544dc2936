/*
 * Tests `displayBreakPositions`, which returns the positions where a text is cut for display so
 * that no line exceeds a piece length. The function may be given how many characters already sit
 * on the line being continued. `longestLine` replays the cuts to measure the longest line that
 * results. The cases check how many cuts are made, that each cut lies inside the text, and that
 * cuts fall where a line may wrap without splitting a surrogate pair.
 */
#include "ui/display_breaks.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>

namespace nalvic {
namespace {

constexpr qsizetype kPiece = 16;

// The longest line of the text continuing a line of `column` characters,
// once cut at `cuts`.
qsizetype longestLine(const QString& text, const QList<qsizetype>& cuts, qsizetype column) {
    // `length` starts at `column`, the characters already on the line that the text continues.
    qsizetype longest = 0, length = column;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A cut at `i` makes the character at `i` the first of a new line.
        if (cuts.contains(i)) length = 0;
        if (text[i] == u'\n') {
            length = 0;
            continue;
        }
        longest = std::max(longest, ++length);
    }
    return longest;
}

TEST(DisplayBreaks, CutOnlyLinesLongerThanAPiece) {
    struct Case {
        const char* name;
        QString text;
        qsizetype column;
        qsizetype cuts;
    };
    // With a piece of 16, 17 `a`s need one cut. Four `a`s after a full line of 16 need a cut at 0.
    // For "words", two "abcde " fit a line of 12, since a third would make 18. The 240 characters
    // therefore fill 20 lines, which takes 19 cuts.
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"exactly one piece", QString(kPiece, u'a'), 0, 0},
        {"one more than a piece", QString(kPiece + 1, u'a'), 0, 1},
        {"short lines", (QString(kPiece, u'a') + u'\n').repeated(5), 0, 0},
        {"a long line among short ones",
         QStringLiteral("ab\n") + QString(3 * kPiece, u'x') + QStringLiteral("\ncd"), 0, 2},
        {"continuing a full line", QString(4, u'a'), kPiece, 1},
        {"continuing a short line", QString(kPiece - 2, u'a'), 2, 0},
        {"words", QStringLiteral("abcde ").repeated(40), 0, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qsizetype> cuts = displayBreakPositions(c.text, kPiece, c.column);
        EXPECT_EQ(cuts.size(), c.cuts);
        EXPECT_LE(longestLine(c.text, cuts, c.column), kPiece);
        for (qsizetype cut : cuts) {
            // A cut at 0 is only allowed when continuing a line; otherwise it would make an empty
            // first line.
            EXPECT_GE(cut, c.column > 0 ? 0 : 1);
            EXPECT_LT(cut, c.text.size());
        }
    }
}

TEST(DisplayBreaks, CutWhereTheLineMayWrap) {
    const QString words = QStringLiteral("abcde ").repeated(200);
    // Every cut follows a space, so words stay whole.
    for (qsizetype cut : displayBreakPositions(words, 100)) EXPECT_EQ(words[cut - 1], u' ') << cut;
    const QString chinese = QStringLiteral("汉字，").repeated(200);
    // No cut puts the full-width comma at the start of a line.
    for (qsizetype cut : displayBreakPositions(chinese, 100)) EXPECT_NE(chinese[cut], u'，') << cut;
    // No place to wrap: between characters, else anywhere but inside a
    // surrogate pair.
    const QString noWrap[] = {QString::fromUcs4(U"\U0001D41A").repeated(300),
                              u'a' + QString::fromUcs4(U"\U0001D165").repeated(300)};
    // Each character here takes two UTF-16 units. The leading `a` shifts every pair by one unit,
    // so cuts counted by units alone would land between the halves.
    for (const QString& text : noWrap) {
        const QList<qsizetype> cuts = displayBreakPositions(text, 101);
        EXPECT_EQ(cuts.size(), 5);
        // A cut never lands on a low surrogate, so no pair is split.
        for (qsizetype cut : cuts) EXPECT_FALSE(text[cut].isLowSurrogate()) << cut;
    }
}

}  // namespace
}  // namespace nalvic
