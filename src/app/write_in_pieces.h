// Handing a large result to a box without holding up the window.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string_view>

#include "app/operation.h"

namespace nalvic {

// How much text one hand-over may add to a box. Laying out a line costs the
// user-interface thread microseconds, so a few thousand line breaks ("\r",
// "\n" or both) keep every step well inside a frame's budget.
inline constexpr std::size_t maxLineBreaksPerHandOver = 4096;
inline constexpr std::size_t maxBytesPerHandOver = std::size_t{256} * 1024;

// Writes the text into the box in pieces of whole lines of at most the sizes
// above: the first piece replaces the box's text, the others are appended.
// Returns early when a stop is requested.
void writeInPieces(const Operation& operation, ControlName box, std::string_view text,
                   std::stop_token stop);

}  // namespace nalvic
