#include "cli/mapping_guard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>

namespace nalvic::cli {
namespace {

std::atomic<std::uintptr_t> guardedStart{0};
std::atomic<std::size_t> guardedSize{0};
volatile std::sig_atomic_t struckFlag = 0;
bool installed = false;

extern "C" void onBusError(int signal, siginfo_t* info, void*) {
    const std::uintptr_t start = guardedStart.load();
    const std::uintptr_t end = start + guardedSize.load();
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (start != 0 && at >= start && at < end) {
        // Zero pages over the rest of the mapping: the faulting read is
        // repeated when the handler returns, and then succeeds.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t from = at & ~(page - 1);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address the fault names
        void* wanted = reinterpret_cast<void*>(from);
        if (::mmap(wanted, end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            struckFlag = 1;
            return;
        }
    }
    // Not ours: the fault comes again with the default action.
    std::signal(signal, SIG_DFL);
}

}  // namespace

MappingGuard::MappingGuard(void* start, std::size_t size) {
    struckFlag = 0;
    guardedSize = size;
    guardedStart = reinterpret_cast<std::uintptr_t>(start);
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

MappingGuard::~MappingGuard() {
    guardedStart = 0;
    guardedSize = 0;
}

bool MappingGuard::struck() const { return struckFlag != 0; }

}  // namespace nalvic::cli
