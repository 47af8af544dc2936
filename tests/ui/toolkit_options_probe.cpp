// Not a test of its own: started by ctest with toolkit options such as
// -reverse, it makes the program's application and prints what the toolkit
// took from the command line: the layout direction and the arguments it kept.
#include <QGuiApplication>
#include <cstdio>

#include "ui/application.h"

int main(int, char** argv) {
    nalvic::Application application(argv[0]);
    std::printf("direction=%s arguments=%lld\n",
                QGuiApplication::layoutDirection() == Qt::RightToLeft ? "right-to-left"
                                                                      : "left-to-right",
                static_cast<long long>(QCoreApplication::arguments().size()));
    return 0;
}
