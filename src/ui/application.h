// The program's QApplication. The program reads no command line, and the
// toolkit's own options (such as -reverse or -style) must not take effect
// either: the toolkit is told the program's name only. Its environment
// variables (QT_QPA_PLATFORM and the like) still apply.
#pragma once

#include <QApplication>

namespace nalvic {

namespace detail {
// Stored ahead of the QApplication, which keeps referring to them.
struct ToolkitArguments {
    explicit ToolkitArguments(char* programName) : argv{programName, nullptr} {}
    int argc = 1;
    char* argv[2];
};
}  // namespace detail

class Application : private detail::ToolkitArguments, public QApplication {
public:
    explicit Application(char* programName)
        : ToolkitArguments(programName), QApplication(argc, argv) {}
};

}  // namespace nalvic
