#include <QApplication>

#include "ui/program.h"

int main(int, char** argv) {
    // The program reads no command line, and the toolkit's own options (such
    // as -reverse) must not take effect either: it sees the program's name
    // only. Its environment variables still apply.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    nalvic::Program program;
    return program.run();
}
