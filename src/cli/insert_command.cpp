// insert: a prefix and a suffix around the whole input, or around every line
// of it, as the window's insertion job makes them.
#include "cli/commands.h"
#include "text/text_array.h"
#include "text/words.h"

namespace nalvic::cli {
namespace {

// Each line as the engine's textSplit cuts the text at "\r\n", followed by
// "\r\n"; the lines go out as they are made.
void insertPerLine(const Text& prefix, const Text& suffix, Run& run) {
    Text converted;
    splitInPieces(run.inputView(converted), "\r\n", [&](std::string_view line) {
        appendAffixedLine(run.result.tail(), prefix, line, suffix);
        run.result.flushIfFull();
    });
}

// textConcat(prefix, source, suffix), written part by part.
void insertWhole(const Text& prefix, const Text& suffix, Run& run) {
    Text converted;
    const std::string_view source = run.inputView(converted);
    run.result.write(prefix);
    run.result.write(source);
    run.result.write(suffix);
}

}  // namespace

void runInsert(const InsertRequest& request, Run& run) {
    const Text prefix = run.boundary.argumentToEngine(request.prefix, "前缀");
    const Text suffix = run.boundary.argumentToEngine(request.suffix, "后缀");
    if (request.perLine)
        insertPerLine(prefix, suffix, run);
    else
        insertWhole(prefix, suffix, run);
}

}  // namespace nalvic::cli
