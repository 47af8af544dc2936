// Converting between the engine's GBK bytes and Unicode text (UTF-16 for the
// window, UTF-8 for files), losslessly for every Unicode character.
//
// Every character becomes exactly one engine character: a byte below 0x80,
// or two bytes of which the first is 0x80 or more. Characters GBK encodes
// travel as their GBK codes; every other character, the zero character
// included, borrows a spare code from the operation's SpareCodes. So
// unicode -> GBK -> unicode gives back the same text, for any text whose
// distinct characters outside GBK fit the supply.
//
// Going the other way, bytes that are not a character of this operation
// (not GBK, no spare code given) show as U+FFFD, a lone 0x80 as the euro
// sign, which is what that byte means in code page 936.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "codec/spare_codes.h"
#include "text/text.h"

namespace nalvic {

// How line breaks leave the engine.
enum class LineBreaks {
    Keep,      // "\r" and "\n" stay as they are
    CrLfToLf,  // "\r\n" becomes "\n"; a lone "\r" or "\n" stays
    AllToLf,   // "\r\n", a lone "\r" and a lone "\n" each become "\n"
};

// How line breaks enter the engine.
enum class LineBreaksIn {
    Keep,      // every character as it is
    ToCrLf,    // a "\n" not after "\r", and U+2029, become "\r\n"
    LfToCrLf,  // a "\n" not after "\r" becomes "\r\n"; every other character,
               // U+2029 included, is as it is: a file's line breaks
};

// Thrown for bytes that are not UTF-8; `offset` is where they start.
class InvalidUtf8 : public std::runtime_error {
public:
    explicit InvalidUtf8(std::size_t offset);
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// UTF-16 (from the window) to GBK. Throws SpareCodesExhausted. A lone
// surrogate is a character of its own.
Text utf16ToGbk(std::u16string_view text, SpareCodes& spare, LineBreaksIn breaks);

// GBK to UTF-16 into `out`, which has room for gbk.size() units (never more
// are needed); returns how many were written.
std::size_t gbkToUtf16(std::string_view gbk, SpareCodes& spare, LineBreaks breaks, char16_t* out);
std::u16string gbkToUtf16(std::string_view gbk, SpareCodes& spare, LineBreaks breaks);

// UTF-8 to GBK. Throws InvalidUtf8 (overlong forms, surrogates and values
// above U+10FFFF included) and SpareCodesExhausted.
Text utf8ToGbk(std::string_view utf8, SpareCodes& spare, LineBreaksIn breaks);

// The same for the part [from, to) of a long text, into `out`, which has room
// for 2 * (to - from) bytes; returns how many bytes were written. Both ends
// must be places utf8PieceEnd gives (or the text's ends): the pieces then
// convert the same as the whole, offsets in InvalidUtf8 counting from the
// start of `utf8`.
std::size_t utf8ToGbk(std::string_view utf8, std::size_t from, std::size_t to, SpareCodes& spare,
                      LineBreaksIn breaks, char* out);

// The first n >= limit (or the text's size) where no character's
// continuation bytes go on: where a long UTF-8 text can be cut into pieces.
std::size_t utf8PieceEnd(std::string_view utf8, std::size_t limit);

// Where a long UTF-16 text can be cut: the largest n <= limit (n > 0) that
// is not inside a surrogate pair nor between "\r" and "\n", or, when there
// is none, the end of the first such pair. Pieces cut there convert the same
// as the whole.
std::size_t utf16PieceEnd(std::u16string_view utf16, std::size_t limit);

// GBK to UTF-8 into `out`, which has room for 3 * gbk.size() bytes; returns
// how many were written.
std::size_t gbkToUtf8(std::string_view gbk, SpareCodes& spare, LineBreaks breaks, char* out);
std::string gbkToUtf8(std::string_view gbk, SpareCodes& spare, LineBreaks breaks);

// The largest n <= limit such that gbk.substr(0, n) ends on a character
// boundary and not between "\r" and "\n": where a long text can be cut into
// pieces that convert the same as the whole.
std::size_t conversionPieceEnd(std::string_view gbk, std::size_t limit);

}  // namespace nalvic
