/*
 * Checks the QString-side conversions between text and GBK bytes against the UTF-16 ones on texts
 * of over three million units, checks that a stop request cuts a long conversion short, and checks
 * that too many distinct characters that need spare codes throw.
 */
#include "ui/text_boundary.h"

#include <gtest/gtest.h>

namespace nalvic {
namespace {

// Texts longer than one stretch of conversion, with a surrogate pair and a
// "\r\n" at every place a stretch could end.
QString longText(const QString& unit) {
    QString text;
    while (text.size() < (3 << 20)) text += unit;
    return text;
}

TEST(TextBoundary, LongTextsConvertInStretchesAsInOne) {
    for (const QString& unit :
         {QStringLiteral("a😀"), QStringLiteral("中\r\n"), QStringLiteral("😀\r\n\n\r")}) {
        const QString text = longText(unit);
        const std::u16string_view units(QStringView(text).utf16(),
                                        static_cast<std::size_t>(text.size()));
        for (LineBreaksIn breaks : {LineBreaksIn::Keep, LineBreaksIn::ToCrLf}) {
            // Each path gets its own fresh SpareCodes, so both hand out spare codes from the same
            // start and must come out with equal bytes.
            SpareCodes whole;
            SpareCodes stretched;
            const Text bytes = qStringToGbk(text, stretched, breaks);
            EXPECT_EQ(bytes, utf16ToGbk(units, whole, breaks));
            // The reverse direction reuses the SpareCodes that produced the bytes, so any spare
            // codes it assigned read back as the same characters.
            EXPECT_EQ(gbkToQString(bytes, stretched, LineBreaks::CrLfToLf),
                      QString::fromStdU16String(gbkToUtf16(bytes, whole, LineBreaks::CrLfToLf)));
        }
    }
}

TEST(TextBoundary, AStopEndsALongConversionEarly) {
    const QString text = longText(QStringLiteral("中文 text\r\n"));
    std::stop_source stop;
    // The stop is already requested before the call, so the output must stay well under the
    // input's 3 << 20 units.
    stop.request_stop();
    SpareCodes spare;
    EXPECT_LT(qStringToGbk(text, spare, LineBreaksIn::ToCrLf, stop.get_token()).size(), 1u << 20);
    // Converted without the token, to give full bytes for the reverse conversion's stop check.
    const Text bytes = qStringToGbk(text, spare, LineBreaksIn::ToCrLf);
    EXPECT_LT(gbkToQString(bytes, spare, LineBreaks::AllToLf, stop.get_token()).size(), 1 << 20);
}

TEST(TextBoundary, RunningOutOfCodesIsTooManyDistinctCharacters) {
    QString rare;
    // Seven thousand consecutive code points from U+AC00. Each one is distinct, and the test
    // expects this many to exhaust the spare codes.
    for (char32_t c = 0xAC00; c < 0xAC00 + 7000; ++c) rare += QString::fromUcs4(&c, 1);
    SpareCodes spare;
    EXPECT_THROW(qStringToGbk(rare, spare, LineBreaksIn::Keep), TooManyDistinctCharacters);
}

}  // namespace
}  // namespace nalvic
