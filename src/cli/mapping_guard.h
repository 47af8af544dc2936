// A mapped file that shrinks while it is read (a log rotated, a file
// rewritten) makes the reading of the pages past its new end raise SIGBUS,
// which would end the process without a word. While a guard stands, such a
// fault in its mapping is caught instead: the rest of the mapping becomes
// zero bytes, the read goes on, and struck() tells the run, which then
// reports the file as changed. A fault anywhere else ends the process as
// before.
#pragma once

#include <cstddef>

namespace nalvic::cli {

class MappingGuard {
public:
    // Guards [start, start + size); one guard at a time.
    MappingGuard(void* start, std::size_t size);
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // Whether a read past the file's end was caught.
    bool struck() const;
};

}  // namespace nalvic::cli
