// The run's one boundary between the bytes of its files and command line and
// the engine's GBK text.
//
// In UTF-8, the input, the arguments and the output go through one
// SpareCodes, so that every character survives, a character outside GBK
// keeps its code from the input to the result, and each counts as one
// engine character. Line breaks, "\n" and "\r\n" only, enter as the
// engine's "\r\n" and leave as "\n", or as "\r\n" when asked; a lone "\r",
// U+2028, U+2029 and U+0085 are characters like any other.
//
// In GBK the engine's bytes are the file's, unchanged both ways, line
// breaks included; an argument's characters must then all be GBK's.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/invocation.h"
#include "codec/gbk_conversion.h"
#include "text/text.h"

namespace nalvic::cli {

class TextBoundary {
public:
    TextBoundary(Encoding encoding, bool crlf);

    Encoding encoding() const { return encoding_; }
    // Whether the result leaves as the engine's bytes, unchanged.
    bool keepsResultBytes() const { return encoding_ == Encoding::Gbk && crlf_; }

    // The input as the engine's text; `name` names it in messages. Throws
    // InputError for bytes that are not UTF-8 (or, in GBK, not GBK) and for
    // more characters outside GBK than one run has codes for.
    Text toEngine(std::string_view input, const std::string& name);
    // Throws InputError when the part [from, to) of the input (cut where
    // pieceEnd says) is not GBK in a GBK run; `offset` is where the input
    // begins in the whole, for the message.
    void checkGbk(std::string_view input, std::size_t from, std::size_t to, std::size_t offset,
                  const std::string& name) const;
    // Where a long input can be cut into pieces that convert the same as the
    // whole: a place after `from` near `from + step`, or the input's end.
    std::size_t pieceEnd(std::string_view input, std::size_t from, std::size_t step) const;
    // How far from `from` (up to `to`) the engine's text is sure to be the
    // input's bytes as they are.
    std::size_t unchangedEnd(std::string_view input, std::size_t from, std::size_t to) const;
    // The part [from, to) of the input (cut where pieceEnd says), into
    // `out`, which has room for 2 * (to - from) bytes; returns how many
    // bytes were written. `offset` is where the input begins in the whole.
    std::size_t toEngine(std::string_view input, std::size_t from, std::size_t to, char* out,
                         std::size_t offset, const std::string& name);
    // A text from the command line (UTF-8) as the engine's text; `what`
    // names it in messages. Throws UsageError.
    Text argumentToEngine(std::string_view utf8, std::string_view what);

    // The most bytes toOutput() writes for `gbkBytes` bytes.
    static std::size_t outputRoom(std::size_t gbkBytes) { return 3 * gbkBytes; }
    // The engine's text as output, into `out` (outputRoom() of room);
    // returns how many were written. The text must end on a character and
    // not between "\r" and "\n" (see conversionPieceEnd) unless it is the
    // last piece of the result.
    std::size_t toOutput(std::string_view gbk, char* out);
    // A whole text (a prefix, a suffix) as output.
    Text toOutput(std::string_view gbk);
    // The line break the output ends lines with.
    std::string_view outputLineBreak() const { return crlf_ ? "\r\n" : "\n"; }

private:
    Encoding encoding_;
    bool crlf_;
    SpareCodes spare_;
};

}  // namespace nalvic::cli
