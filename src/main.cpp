#include "ui/application.h"
#include "ui/program.h"

int main(int, char** argv) {
    nalvic::Application application(argv[0]);
    nalvic::Program program;
    return program.run();
}
