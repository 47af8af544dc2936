// The four subcommands. Each reads the input, runs the engine as the
// window's job for it does, and writes the result; each throws ToolError.
#pragma once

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
    // The same without a copy: in GBK the input where it lies, in UTF-8 its
    // conversion, kept in `converted`.
    std::string_view inputView(Text& converted);
};

void runReplace(const ReplaceRequest& request, Run& run);
void runInsert(const InsertRequest& request, Run& run);
void runShuffle(const ShuffleRequest& request, Run& run);
void runWords(const WordsRequest& request, Run& run);

}  // namespace nalvic::cli
