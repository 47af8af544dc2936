// Converting a large box's text (ChunkedText, UTF-8 with the engine's line
// breaks) to and from the engine's GBK bytes and the toolkit's QString, a
// chunk at a time, so that no step holds a second copy of a large text in
// another form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <stop_token>
#include <string_view>

#include "codec/spare_codes.h"
#include "text/text.h"
#include "ui/chunked_text.h"

namespace nalvic {

// The engine's bytes as a box holds them; line breaks stay as they are.
ChunkedText gbkToChunks(std::string_view gbk, SpareCodes& spare, std::stop_token stop = {});

// The box's text as the engine's bytes. Throws SpareCodesExhausted.
Text chunksToGbk(const ChunkedText& text, SpareCodes& spare, std::stop_token stop = {});

// Text the user puts into a box (typed, pasted or dropped): a "\n" alone, a
// "\r" alone and U+2029 become "\r\n", a line break as the engine has it. A
// lone surrogate, which UTF-8 cannot hold, becomes U+FFFD.
ChunkedText userTextToChunks(QStringView text, std::stop_token stop = {});

// [from, to) of the box's text as the clipboard and other programs take it:
// "\r\n" becomes "\n"; a lone "\r" or "\n" stays.
QString chunksToClipboardText(const ChunkedText& text, std::size_t from, std::size_t to);
// The same as UTF-8, the form other programs ask the clipboard for.
QByteArray chunksToClipboardUtf8(const ChunkedText& text, std::size_t from, std::size_t to);

// UTF-8 as QString, line breaks unchanged.
QString utf8ToQString(std::string_view utf8);

}  // namespace nalvic
