#include "cli/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>

namespace nalvic::cli {
namespace {

constexpr std::array kInterrupts{SIGINT, SIGTERM, SIGHUP};

// Built before it is armed: the handler only reads it, and calls nothing
// but what is safe in a signal handler.
std::array<char, PATH_MAX> removedPath{};
volatile std::sig_atomic_t armed = 0;
bool installed = false;

extern "C" void onInterrupt(int signal) {
    if (armed != 0) ::unlink(removedPath.data());
    // Ends the process as the signal would have: delivered again with its
    // default action once this handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void install() {
    if (installed) return;
    installed = true;
    for (const int signal : kInterrupts) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (const int other : kInterrupts) sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

bool removeOnInterrupt(const std::string& path) {
    armed = 0;
    if (path.size() >= removedPath.size()) return false;
    std::memcpy(removedPath.data(), path.c_str(), path.size() + 1);
    install();
    armed = 1;
    return true;
}

void keepOnInterrupt() { armed = 0; }

}  // namespace nalvic::cli
