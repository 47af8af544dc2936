#include "ui/text_boundary.h"

#include <cassert>

namespace nalvic {

SpareCodes& spareCodesOf(TextScope& scope) {
    auto* own = dynamic_cast<QtTextScope*>(&scope);
    assert(own && "a scope made by another control access");
    return own->codes;
}

QString gbkToQString(std::string_view gbk, SpareCodes& spare, LineBreaks breaks) {
    // No byte gives more than one UTF-16 unit.
    QString result(static_cast<qsizetype>(gbk.size()), Qt::Uninitialized);
    const std::size_t length = gbkToUtf16(gbk, spare, breaks, reinterpret_cast<char16_t*>(result.data()));
    result.truncate(static_cast<qsizetype>(length));
    return result;
}

Text qStringToGbk(QStringView text, SpareCodes& spare, LineBreaksIn breaks) {
    try {
        return utf16ToGbk(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())),
                          spare, breaks);
    } catch (const SpareCodesExhausted& e) {
        throw TooManyDistinctCharacters(e.capacity());
    }
}

}  // namespace nalvic
