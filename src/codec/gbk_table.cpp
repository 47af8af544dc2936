#include "codec/gbk_table.h"

#include "codec/gbk_decoded.h"

namespace nalvic {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

constexpr bool isPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
constexpr bool isAsciiLetter(unsigned b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }
constexpr bool isControl(unsigned b) { return b < 0x20 || b == 0x7F; }
// A second byte a spare code may have.
constexpr bool isSpareTrail(unsigned b) { return !isControl(b) && !isAsciiLetter(b); }
constexpr bool isUserDefined(unsigned lead, unsigned trail) {
    return (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1) ||
           (lead >= 0xF8 && lead <= 0xFE && trail >= 0xA1) ||
           (lead >= 0xA1 && lead <= 0xA7 && trail <= 0xA0);
}
constexpr std::size_t slot(GbkCode code) { return code - 0x8000u; }

// A character in UTF-8; none for 0.
Utf8Bytes utf8BytesOf(char16_t c) {
    if (c == 0) return {{0, 0, 0}, 0};
    if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
    if (c < 0x800)
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

// The decoded codes one after another, as views of the decode.
class DecodedCodes {
public:
    explicit DecodedCodes(std::u16string_view all) : rest_(all) {}
    std::u16string_view next() {
        const std::size_t end = rest_.find(u'\n');
        if (end == std::u16string_view::npos) return {};
        const std::u16string_view code = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return code;
    }

private:
    std::u16string_view rest_;
};

}  // namespace

const GbkTable& GbkTable::get() {
    static const GbkTable table;
    return table;
}

GbkTable::GbkTable()
    : decode_(0x8000, 0),
      utf8_(0x8000),
      encode_(0x10001, 0),
      naturalChar_(0x8000, 0),
      naturalCode_(0xF900 - kPrivateUseFirst, 0),
      spareIndex_(0x8000, 0) {
    readGbkCodes();
    addCodesGbkNeverUses();
    for (GbkCode code : spare_) spareIndex_[slot(code)] = 1;
    for (std::size_t i = 0; i < decode_.size(); ++i) utf8_[i] = utf8BytesOf(decode_[i]);
}

// The codes GBK gives a character, and those it leaves free: the
// user-defined area first (private-use characters' natural codes), then the
// codes it leaves unassigned.
void GbkTable::readGbkCodes() {
    DecodedCodes decoded(gbkDecoded());
    std::vector<GbkCode> unassigned;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (!isGbkTrail(trail)) continue;
            if (!take(gbkCode(lead, trail), decoded.next()) && isSpareTrail(trail))
                (isUserDefined(lead, trail) ? spare_ : unassigned).push_back(gbkCode(lead, trail));
        }
    }
    spare_.insert(spare_.end(), unassigned.begin(), unassigned.end());
}

// Records what Qt's converter made of a code; true when GBK gives it a
// character of its own.
bool GbkTable::take(GbkCode code, std::u16string_view c) {
    const bool single = c.size() == 1 && c[0] != kReplacement && (c[0] < 0xD800 || c[0] > 0xDFFF);
    if (!single) return false;
    const char16_t character = c[0];
    if (isPrivateUse(character)) {
        naturalChar_[slot(code)] = character;
        naturalCode_[character - kPrivateUseFirst] = code;
        return false;
    }
    if (isUserDefined(code >> 8, code & 0xFF)) return false;
    decode_[slot(code)] = character;
    if (!encode_[character]) encode_[character] = code;
    return true;
}

// The first bytes GBK never uses (0x80, 0xFF), and the second bytes it never
// uses (below 0x40, and 0xFF).
void GbkTable::addCodesGbkNeverUses() {
    for (unsigned lead : {0x80u, 0xFFu})
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            if (isSpareTrail(trail)) spare_.push_back(gbkCode(lead, trail));
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x20; trail < 0x40; ++trail) spare_.push_back(gbkCode(lead, trail));
        spare_.push_back(gbkCode(lead, 0xFF));
    }
}

}  // namespace nalvic
