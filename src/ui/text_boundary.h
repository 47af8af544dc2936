// Where the window's Unicode text meets the engine's GBK bytes: QString
// conversions through an operation's spare codes (see codec/gbk_conversion.h),
// and the program's own texts as QString.
#pragma once

#include <QString>
#include <QStringView>
#include <stop_token>
#include <string_view>

#include "app/control_names.h"
#include "app/text_scope.h"
#include "app/ui_text.h"
#include "codec/gbk_conversion.h"

namespace nalvic {

// The scope the window gives each operation: its spare codes.
class QtTextScope : public TextScope {
public:
    SpareCodes codes;
};

SpareCodes& spareCodesOf(TextScope& scope);

// Both convert a megabyte or so at a time and stop early, with a part of the
// text, when a stop is requested (the result is then of no use).
QString gbkToQString(std::string_view gbk, SpareCodes& spare, LineBreaks breaks,
                     std::stop_token stop = {});
// Throws TooManyDistinctCharacters when the spare codes run out.
Text qStringToGbk(QStringView text, SpareCodes& spare, LineBreaksIn breaks,
                  std::stop_token stop = {});

inline QString fromUiText(UiText text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

inline QString fromControlName(ControlName name) {
    return QString::fromUtf8(name.utf8.data(), static_cast<qsizetype>(name.utf8.size()));
}

}  // namespace nalvic
