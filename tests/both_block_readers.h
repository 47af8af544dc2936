// A fixture that runs a test with each way of reading 64-byte blocks: the
// widest vector instructions the processor has, and the narrow ones every
// x86-64 processor has.
#pragma once

#include <gtest/gtest.h>

#include "text/block_bytes.h"

namespace nalvic {

class BothBlockReaders : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { allowWideBlocks(GetParam()); }
    void TearDown() override { allowWideBlocks(true); }
};

}  // namespace nalvic

// Runs the suite's BothBlockReaders tests with each reader, named Wide and
// Narrow.
#define INSTANTIATE_BOTH_BLOCK_READERS(suite)                                         \
    INSTANTIATE_TEST_SUITE_P(suite, BothBlockReaders, ::testing::Values(true, false), \
                             [](const auto& wide) { return wide.param ? "Wide" : "Narrow"; })
