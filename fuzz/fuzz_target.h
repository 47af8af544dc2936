// The entry point every fuzz target defines. libFuzzer calls it with each
// input it makes up; replay_main.cpp calls it with each file it is given.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns 0; a wrong result aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);
