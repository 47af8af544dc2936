// What a large box puts on the clipboard or into a drag: its text as chunks,
// made into a QString only when a program asks for it. Copying a box of a
// hundred megabytes then costs the copy nothing.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QPointer>
#include <optional>

#include "ui/chunked_text.h"

namespace nalvic {

class BoxMimeData : public QMimeData {
    Q_OBJECT
public:
    // `origin` is the box a drag starts from, which then moves the text
    // when it is dropped into the same box.
    explicit BoxMimeData(ChunkedText text, const QObject* origin = nullptr)
        : text_(std::move(text)), origin_(origin) {}

    const ChunkedText& chunks() const { return text_; }
    const QObject* origin() const { return origin_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    ChunkedText text_;
    QPointer<const QObject> origin_;
    // Made once each, in the form asked for: programs on X11 ask for UTF-8.
    mutable std::optional<QString> converted_;
    mutable std::optional<QByteArray> utf8_;
};

}  // namespace nalvic
