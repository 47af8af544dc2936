// The character pool that the shuffle and the random words share: the
// characters of the shuffle source box, folded to half width, in charList.
// Since both jobs use charList, each holds both job buttons while it runs.
#pragma once

#include <cstddef>
#include <stop_token>

#include "app/job.h"

namespace nalvic {

// Reads the shuffle source box and cuts it, folded to half width, into
// charList. Returns the folded text's size in bytes. Returns early, with
// charList partly filled, when a stop is requested.
std::size_t segmentShuffleSource(Job& job, std::stop_token stop);

// The same for random words: the pool leaves out the line breaks.
void segmentWordPool(Job& job, std::stop_token stop);

}  // namespace nalvic
