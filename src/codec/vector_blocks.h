// The UTF-8 conversions 64 bytes at a time, for the text most files hold:
// ASCII and characters that GBK has, mixed at random.
// Character by character, every change between the two kinds costs a
// mispredicted branch; a block is instead classified with vector compares,
// its codes looked up with gathers and its output put together with
// compress and permute instructions, without a branch that depends on the
// text.
//
// Needs AVX-512 (F, BW, VL, VBMI, VBMI2) and BMI2, looked for at run time:
// the callers convert here only while vectorBlocksAvailable(), and go
// character by character elsewhere.
#pragma once

#include "codec/gbk_table.h"

namespace nalvic {

// Whether the block conversions convert anything: on this processor, and
// unless turned off.
bool vectorBlocksAvailable();
// Turns the block conversions off, or on again where the processor has
// them (for testing the character-by-character way on any processor).
void allowVectorBlocks(bool allowed);

// UTF-8 to GBK, as utf8ToGbk does: converts whole blocks from p on into
// `out` and advances both. Stops before a block that holds anything but
// ASCII (a zero byte aside), line feeds and three-byte characters of GBK's,
// or when fewer than 66 bytes are left before `end`. `begin` is where the
// text starts (the byte before p is looked at); p must begin a character.
// `out` needs 128 bytes of room past the bytes the block gives.
void convertUtf8Blocks(const unsigned char* begin, const unsigned char*& p,
                       const unsigned char* end, char*& out, const GbkTable& table, bool toCrLf);

// GBK to UTF-8, as gbkToUtf8 does with line breaks kept or with "\r\n"
// made "\n": converts whole blocks from p (which must begin a character) on
// and advances both. Stops before a block that holds a code GBK gives no
// character, or when fewer than 65 bytes are left. `out` needs 64 bytes of
// room past the bytes the block gives.
void convertGbkBlocks(const unsigned char*& p, const unsigned char* end, char*& out,
                      const GbkTable& table, bool crLfToLf);

}  // namespace nalvic
