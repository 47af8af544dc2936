#include "cli/commands.h"

namespace nalvic::cli {

Text Run::inputText() {
    if (boundary.keepsBytes()) return input.take();
    Text text = boundary.toEngine(input.view(), input.name());
    input.release();
    return text;
}

std::string_view Run::inputView(Text& converted) {
    if (boundary.keepsBytes()) return input.view();
    converted = inputText();
    return converted;
}

}  // namespace nalvic::cli
