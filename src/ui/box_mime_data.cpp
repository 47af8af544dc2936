/*
 * Offers only text/plain and turns the chunks into text the first time it is asked for, keeping
 * the result. Other types go to QMimeData.
 */
#include "ui/box_mime_data.h"

#include "ui/chunk_conversion.h"

namespace nalvic {
namespace {

const QString& plainText() {
    static const QString format = QStringLiteral("text/plain");
    return format;
}

}  // namespace

QStringList BoxMimeData::formats() const { return {plainText()}; }

bool BoxMimeData::hasFormat(const QString& mimeType) const { return mimeType == plainText(); }

QVariant BoxMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType != plainText()) return QMimeData::retrieveData(mimeType, type);
    // A byte array request gets UTF-8, and any other type gets the QString.
    if (type.id() == QMetaType::QByteArray) {
        if (!utf8_) utf8_ = chunksToClipboardUtf8(text_, 0, text_.size());
        return *utf8_;
    }
    if (!converted_) converted_ = chunksToClipboardText(text_, 0, text_.size());
    return *converted_;
}

}  // namespace nalvic
