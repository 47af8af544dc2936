// replace: the window's replacement over the whole input. The result goes out
// as the matches are found, and a UTF-8 input is converted as it is read;
// neither is ever held whole.
#include "cli/commands.h"
#include "codec/gbk_conversion.h"
#include "text/replace.h"

namespace nalvic::cli {

void runReplace(const ReplaceRequest& request, Run& run) {
    const Text find = run.boundary.argumentToEngine(request.find, "查找文本");
    const Text replacement = run.boundary.argumentToEngine(request.replacement, "替换文本");
    const auto write = [&run](std::string_view piece) { run.result.write(piece); };
    run.streamInput([&](std::string_view text, bool more) {
        std::size_t decided = forEachMatch(
            text, find, request.ignoreCase ? 0 : 1, write, [&] { write(replacement); }, more);
        // Behind the last match, what no match that reaches past the end can
        // start in is decided too: it stays as it is.
        if (more && text.size() + 1 > find.size()) {
            const std::size_t limit = text.size() + 1 - find.size();
            const std::size_t kept = conversionPieceEnd(text, limit);
            if (kept > decided && kept <= limit) {
                write(text.substr(decided, kept - decided));
                decided = kept;
            }
        }
        return decided;
    });
}

}  // namespace nalvic::cli
