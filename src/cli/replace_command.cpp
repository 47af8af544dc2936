// replace: the window's replacement over the whole input. The result goes out
// as the matches are found, and a UTF-8 input is converted as it is read;
// neither is ever held whole.
#include "cli/commands.h"
#include "cli/streamed_matches.h"

namespace nalvic::cli {

void runReplace(const ReplaceRequest& request, Run& run) {
    const Text find = run.boundary.argumentToEngine(request.find, "查找文本");
    const Text replacement = run.boundary.argumentToEngine(request.replacement, "替换文本");
    const auto write = [&run](std::string_view piece) { run.result.write(piece); };
    run.streamInput([&](std::string_view text, bool more) {
        return forEachStreamedMatch(
            text, find, request.ignoreCase ? 0 : 1, write, [&] { write(replacement); }, more);
    });
}

}  // namespace nalvic::cli
