// Half-width folding and cutting a text into its characters.
#pragma once

#include <stop_token>

#include "text/text.h"
#include "text/text_array.h"

namespace nalvic {

// Folds the ideographic space, full-width tilde, the two stars and the
// full-width ASCII forms (0xA3 0xA1..0xFE) to single bytes; every other
// character is copied. A lone byte of 0x80 or more at the very end is dropped.
// Stops part-way when a stop is requested.
Text foldToHalfWidth(std::string_view text, std::stop_token stop = {});

// Resets `characters`, replaces `text` by its folded form and appends every
// character of it, in order, one element each. A line break "\r\n" is one
// character of two bytes, as a two-byte character is; a lone "\r" or "\n"
// is one of its own. Returns early, with the work half done, when a stop is
// requested.
void segmentCharacters(Text& text, TextArray& characters, std::stop_token stop = {});

// The pool that random words are drawn from: segmentCharacters without the
// line breaks ("\r\n", a lone "\r" or "\n"), so that every word stays on
// its line; every other character, spaces included, is in it. `text` is
// replaced by its folded form without the line breaks.
void segmentWordPool(Text& text, TextArray& pool, std::stop_token stop = {});

}  // namespace nalvic
