#include "app/handlers.h"
#include "app/operation.h"
#include "app/result_limit.h"
#include "text/replace.h"

namespace nalvic {
namespace {

// Refuses a replacement whose result would pass the limit. The matches are
// counted only when the replacement could grow the text that far.
void checkReplacedSize(std::string_view source, std::string_view find, std::string_view replacement,
                       int32_t caseSensitive) {
    if (find.empty() || replacement.size() <= find.size()) return checkResultSize(source.size());
    const std::size_t mostMatches = source.size() / find.size();
    const std::size_t growth = replacement.size() - find.size();
    if (source.size() + mostMatches * growth <= maxResultBytes) return;
    checkResultSize(replacedLength(source, find, replacement.size(), caseSensitive));
}

}  // namespace

// The result box is written once the result exists: a refused replacement
// leaves it as it was.
void onReplaceClicked(App& app) {
    const Operation operation(app);
    const Text source = operation.readText(编辑框_原文本);
    const Text find = operation.readText(编辑框_被替换文本);
    const Text replacement = operation.readText(编辑框_用于替换文本);
    const int32_t caseSensitive = app.state.caseSensitive;
    checkReplacedSize(source, find, replacement, caseSensitive);
    operation.writeText(编辑框_改后文本, textReplace(source, find, replacement, caseSensitive));
}

// The flag takes effect at the next press of the replace button.
void onIgnoreCaseClicked(App& app) {
    app.state.caseSensitive = app.controls.readChecked(选择框_忽略大小写) == 1 ? 0 : 1;
}

}  // namespace nalvic
