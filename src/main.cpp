#include <cstdio>

#include "ui/application.h"
#include "ui/information_options.h"
#include "ui/program.h"

int main(int argc, char** argv) {
    // Answered before the toolkit starts: no window, no display needed.
    if (const auto text = nalvic::informationAsked({argv, static_cast<std::size_t>(argc)})) {
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    nalvic::Application application(argv[0]);
    nalvic::Program program;
    return program.run();
}
