/*
 * Converts between the run's input, argument and output bytes and the engine's GBK text, choosing
 * the path by the encoding fixed at construction. Every UTF-8 conversion, whole or piecewise, goes
 * through the one spare_, so a character outside GBK keeps the same spare code from input and
 * arguments to output. Conversion failures become InputError or UsageError messages that name the
 * input and give byte positions counted in the whole input.
 */
#include "cli/text_boundary.h"

#include <algorithm>
#include <string>

#include "cli/tool_error.h"
#include "codec/gbk_line_breaks.h"
#include "codec/gbk_validity.h"

namespace nalvic::cli {
namespace {

// Shared by the input and argument paths, so running out of spare codes reads the same either way.
std::string tooManyRareCharacters(std::size_t capacity) {
    return "GBK 没有的不同字符超过 " + std::to_string(capacity) + " 个";
}

// Runs `convert`, telling what goes wrong with the input `name` as the user
// needs to hear it; the input converted begins at `offset` in the whole.
template <typename Convert>
auto toldAs(const std::string& name, std::size_t offset, Convert convert) {
    // The conversion counts its error offset from the start of `input`, so adding `offset` gives
    // the byte in the whole; an input beginning at 4096 failing at its byte 10 reports byte 4106.
    try {
        return convert();
    } catch (const InvalidUtf8& e) {
        throw InputError("无法读取 " + name + "：不是有效的 UTF-8，第 " +
                         std::to_string(offset + e.offset()) +
                         " 字节（从 0 数起）无效；GBK 文本请用 --encoding gbk");
    } catch (const SpareCodesExhausted& e) {
        throw InputError("无法处理 " + name + "：" + tooManyRareCharacters(e.capacity()));
    }
}

}  // namespace

TextBoundary::TextBoundary(Encoding encoding, bool crlf) : encoding_(encoding), crlf_(crlf) {}

Text TextBoundary::toEngine(std::string_view input, const std::string& name) {
    if (encoding_ == Encoding::Gbk) {
        // Bytes are validated before conversion, so an invalid byte is reported rather than
        // converted.
        checkGbk(input, 0, input.size(), 0, name);
        return gbkLfToCrLf(input);
    }
    return toldAs(name, 0, [&] { return utf8ToGbk(input, spare_, LineBreaksIn::LfToCrLf); });
}

void TextBoundary::checkGbk(std::string_view input, std::size_t from, std::size_t to,
                            std::size_t offset, const std::string& name) const {
    if (encoding_ != Encoding::Gbk) return;
    // The slice's position is relative to `from`, so it is added back before indexing `input`.
    const auto invalid = firstInvalidGbk(input.substr(from, to - from));
    if (!invalid) return;
    const std::size_t at = from + *invalid;
    std::string message = "无法读取 " + name + "：不是有效的 GBK，第 " +
                          std::to_string(offset + at) + " 字节（从 0 数起）无效";
    if (static_cast<unsigned char>(input[at]) == 0x80) {
        message +=
            "；0x80 是代码页 936 的欧元符号，GBK 没有它：请先用 iconv -f CP936 -t UTF-8 "
            "转换，再不加 --encoding gbk 处理";
    }
    throw InputError(message);
}

std::size_t TextBoundary::pieceEnd(std::string_view input, std::size_t from,
                                   std::size_t step) const {
    // In UTF-8 the cut moves forward past continuation bytes so that it lands on a character's
    // first byte.
    if (encoding_ == Encoding::Gbk) return conversionPieceEnd(input, from + step);
    return utf8PieceEnd(input, from + step);
}

std::size_t TextBoundary::unchangedEnd(std::string_view input, std::size_t from,
                                       std::size_t to) const {
    // In UTF-8 nothing is promised unchanged, so the answer is `from` itself.
    return encoding_ == Encoding::Gbk ? firstLfWithoutCr(input, from, to) : from;
}

std::size_t TextBoundary::toEngine(std::string_view input, std::size_t from, std::size_t to,
                                   char* out, std::size_t offset, const std::string& name) {
    if (encoding_ == Encoding::Gbk) return gbkLfToCrLf(input, from, to, out);
    return toldAs(name, offset,
                  [&] { return utf8ToGbk(input, from, to, spare_, LineBreaksIn::LfToCrLf, out); });
}

Text TextBoundary::argumentToEngine(std::string_view utf8, std::string_view what) {
    try {
        if (encoding_ == Encoding::Utf8) return utf8ToGbk(utf8, spare_, LineBreaksIn::LfToCrLf);
        // ASCII is GBK as it stands; the conversion table is then not even
        // built.
        if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return gbkLfToCrLf(utf8);
        // GBK has a code for the character exactly when it comes back from
        // one without the help of a spare code.
        SpareCodes own;
        // A local SpareCodes keeps this check from using up the run's spare codes; Keep makes the
        // round trip compare like with like, and line feeds gain "\r" only afterwards.
        Text gbk = utf8ToGbk(utf8, own, LineBreaksIn::Keep);
        SpareCodes none;
        // `none` holds no codes, so a character that needed a spare code fails to come back equal.
        if (gbkToUtf8(gbk, none, LineBreaks::Keep) != utf8)
            throw UsageError(std::string(what) + "中有 GBK 没有的字符，--encoding gbk 时无法使用");
        return gbkLfToCrLf(gbk);
    } catch (const InvalidUtf8&) {
        throw UsageError(std::string(what) + "不是有效的 UTF-8");
    } catch (const SpareCodesExhausted& e) {
        // Running out of spare codes is an InputError, with exit status 1, unlike the usage errors
        // above.
        throw InputError("无法处理" + std::string(what) + "：" +
                         tooManyRareCharacters(e.capacity()));
    }
}

std::size_t TextBoundary::toOutput(std::string_view gbk, char* out) {
    if (encoding_ == Encoding::Utf8)
        return gbkToUtf8(gbk, spare_, crlf_ ? LineBreaks::Keep : LineBreaks::CrLfToLf, out);
    // With crlf_ the engine's bytes leave unchanged, the case keepsResultBytes reports.
    if (crlf_) {
        std::ranges::copy(gbk, out);
        return gbk.size();
    }
    return gbkCrLfToLf(gbk, out);
}

Text TextBoundary::toOutput(std::string_view gbk) {
    // Room is three bytes per GBK byte, then shrunk to what was written: 10 GBK bytes get 30.
    Text out(outputRoom(gbk.size()), '\0');
    out.resize(toOutput(gbk, out.data()));
    return out;
}

}  // namespace nalvic::cli
