#include "text/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace nalvic {

void adviseHugePages([[maybe_unused]] const void* data,
                     [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * hugePage) return;
    // Only whole huge pages inside the buffer are worth advising; the
    // advice is a hint, so a failure changes nothing.
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (address + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (address + bytes) & ~(hugePage - 1);
    // The advised range is reached from `data` itself, so it stays a pointer
    // into the same buffer.
    auto* const first = const_cast<char*>(static_cast<const char*>(data)) + (begin - address);
    if (end > begin) madvise(first, end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace nalvic
