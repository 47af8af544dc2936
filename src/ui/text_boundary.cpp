/*
 * Converts between QString and the engine's GBK text through a scope's spare codes. Long texts go
 * in pieces of about kStretch (1 MiB), so a stop request is noticed between pieces. gbkToQString
 * reserves one unit per byte and trims to what was written; qStringToGbk converts a text of at
 * most kStretch units in one call.
 */
#include "ui/text_boundary.h"

#include <cassert>

namespace nalvic {
namespace {

// How much is converted between two looks for a stop.
constexpr std::size_t kStretch = std::size_t{1} << 20;

}  // namespace

// Only a QtTextScope carries spare codes; in a debug build any other scope trips the assert.
SpareCodes& spareCodesOf(TextScope& scope) {
    auto* own = dynamic_cast<QtTextScope*>(&scope);
    assert(own && "a scope made by another control access");
    return own->codes;
}

QString gbkToQString(std::string_view gbk, SpareCodes& spare, LineBreaks breaks,
                     std::stop_token stop) {
    // No byte gives more than one UTF-16 unit.
    QString result(static_cast<qsizetype>(gbk.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    std::size_t written = 0;
    for (std::string_view rest = gbk; !rest.empty() && !stop.stop_requested();) {
        const std::size_t end = conversionPieceEnd(rest, kStretch);
        written += gbkToUtf16(rest.substr(0, end), spare, breaks, out + written);
        rest.remove_prefix(end);
    }
    // Example: 4 GBK bytes for two Chinese characters reserve 4 units, 2 are written, and the
    // string is cut to 2.
    result.truncate(static_cast<qsizetype>(written));
    return result;
}

Text qStringToGbk(QStringView text, SpareCodes& spare, LineBreaksIn breaks, std::stop_token stop) {
    const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
    try {
        if (units.size() <= kStretch) return utf16ToGbk(units, spare, breaks);
        Text result;
        for (std::size_t from = 0; from < units.size() && !stop.stop_requested();) {
            const std::size_t end = from + utf16PieceEnd(units.substr(from), kStretch);
            result += utf16ToGbk(units.substr(from, end - from), spare, breaks);
            from = end;
        }
        return result;
    } catch (const SpareCodesExhausted& e) {
        throw TooManyDistinctCharacters(e.capacity());
    }
}

}  // namespace nalvic
