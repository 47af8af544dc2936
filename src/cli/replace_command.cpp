// replace: the window's replacement over the whole input. The result goes out
// piece by piece as the matches are found, never held whole.
#include "cli/commands.h"
#include "text/replace.h"

namespace nalvic::cli {

void runReplace(const ReplaceRequest& request, Run& run) {
    const Text find = run.boundary.argumentToEngine(request.find, "查找文本");
    const Text replacement = run.boundary.argumentToEngine(request.replacement, "替换文本");
    Text converted;
    const std::string_view source = run.inputView(converted);
    replaceInPieces(source, find, replacement, request.ignoreCase ? 0 : 1,
                    [&run](std::string_view piece) { run.result.write(piece); });
}

}  // namespace nalvic::cli
