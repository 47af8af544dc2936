// What Qt's GBK converter (code page 936) makes of every two-byte code GBK
// could use, read once at build time (tools/decode_gbk.cpp): so that
// neither executable needs the converter, nor loads it, at run time.
#pragma once

#include <string_view>

namespace nalvic {

// The second bytes GBK uses at all.
constexpr bool isGbkTrail(unsigned b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// The codes lead 0x81..0xFE by trail 0x40..0xFE (isGbkTrail), in that order,
// each decoded and followed by a line feed, which no code swallows, so the
// results can be told apart.
std::u16string_view gbkDecoded();

}  // namespace nalvic
