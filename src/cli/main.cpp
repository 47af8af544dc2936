// nalvic-text: the window's text operations on files and in scripts.
#include "cli/tool.h"

int main(int argc, char** argv) {
    return nalvic::cli::runTool({argv, static_cast<std::size_t>(argc)});
}
