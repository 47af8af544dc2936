// The four subcommands. Each reads the input, runs the engine as the
// window's job for it does, and writes the result; each throws ToolError.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "cli/input_bytes.h"
#include "cli/invocation.h"
#include "cli/result_writer.h"
#include "cli/text_boundary.h"

namespace nalvic::cli {

// What a subcommand works with: the input, the run's boundary and the output.
struct Run {
    InputBytes& input;
    TextBoundary& boundary;
    ResultWriter& result;

    // The whole input as the engine's text; the input is released.
    Text inputText();
    // Runs `step(text, more)` over the input as the engine's text, without
    // ever holding a converted copy of all of it. The input is converted a
    // piece at a time: `text` is what the previous step left undecided
    // followed by the next piece, and `more` says whether pieces follow.
    // Where the input needs no conversion (GBK with its line breaks as the
    // engine's), `text` is the input where it lies. `step` returns how much
    // of `text` it has decided, all of it when no more follows; the rest
    // comes again. The input is released at the end.
    void streamInput(const std::function<std::size_t(std::string_view text, bool more)>& step);
};

void runReplace(const ReplaceRequest& request, Run& run);
void runInsert(const InsertRequest& request, Run& run);
void runShuffle(const ShuffleRequest& request, Run& run);
void runWords(const WordsRequest& request, Run& run);

}  // namespace nalvic::cli
