// The fixed half of the GBK boundary: the character each two-byte GBK code
// stands for and back, and the two-byte codes that are free for characters
// GBK lacks.
//
// The table comes from Qt's GBK converter (code page 936), read at build
// time (gbk_decoded.h) and worked out once at run time. Codes of GBK's
// user-defined areas, which the converter maps to private-use characters,
// are not fixed: they head the list of spare codes, each with its
// private-use character as its natural partner.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nalvic {

// A two-byte code: the first byte (0x80 or more) high, the second low.
using GbkCode = uint16_t;

constexpr GbkCode gbkCode(unsigned lead, unsigned trail) {
    return static_cast<GbkCode>((lead << 8) | trail);
}

// A character's UTF-8 bytes, for copying out four bytes at a time: the
// first `length` bytes of `bytes` count.
struct Utf8Bytes {
    char bytes[3];
    uint8_t length;
};

class GbkTable {
public:
    // Built on first use; safe to share between threads.
    static const GbkTable& get();

    // The character GBK gives the code, or 0 when it gives none.
    char16_t charOf(GbkCode code) const { return decode_[code - 0x8000u]; }
    // charOf(code) in UTF-8; length 0 when GBK gives the code no character.
    const Utf8Bytes& utf8Of(GbkCode code) const { return utf8_[code - 0x8000u]; }
    // utf8Of for every code from 0x8000 on, as an array.
    const Utf8Bytes* utf8OfCodes() const { return utf8_.data(); }
    // The code GBK gives the character, or 0 when it has none.
    GbkCode codeOf(char32_t c) const { return c < encode_.size() ? encode_[c] : 0; }
    // codeOf for every character below U+10000, as an array, and one entry
    // more (0), so that four bytes may be read at any character's entry.
    const GbkCode* codesOfBmp() const { return encode_.data(); }

    // The private-use character a user-defined code stands for in GBK, and
    // back; 0 where there is none.
    char16_t naturalCharOf(GbkCode code) const { return naturalChar_[code - 0x8000u]; }
    GbkCode naturalCodeOf(char32_t c) const {
        return c >= kPrivateUseFirst && c < kPrivateUseFirst + naturalCode_.size()
                   ? naturalCode_[c - kPrivateUseFirst]
                   : 0;
    }

    // Every code that may stand for a character GBK lacks, best first. None
    // has a control character or an ASCII letter as its second byte, so the
    // engine's case folding and line breaks never touch one.
    std::span<const GbkCode> spareCodes() const { return spare_; }
    // Whether a code may be given out (one of spareCodes()).
    bool isSpare(GbkCode code) const { return spareIndex_[code - 0x8000u] != 0; }

private:
    static constexpr char32_t kPrivateUseFirst = 0xE000;

    GbkTable();
    void readGbkCodes();
    bool take(GbkCode code, std::u16string_view c);
    void addCodesGbkNeverUses();

    std::vector<char16_t> decode_;
    std::vector<Utf8Bytes> utf8_;
    std::vector<GbkCode> encode_;
    std::vector<char16_t> naturalChar_;
    std::vector<GbkCode> naturalCode_;
    std::vector<GbkCode> spare_;
    std::vector<uint8_t> spareIndex_;
};

}  // namespace nalvic
