// Giving memory that large texts have freed back to the system.
#pragma once

namespace nalvic {

// The allocator keeps freed memory of small blocks (such as a large box's
// chunks) for later use; after a large text is freed, this hands the whole
// free pages back, so that the program's size follows the texts it holds.
void releaseFreedMemory();

// Sets the allocator up, once at the program's start, so that freed memory
// can go back: by default it raises its thresholds after a large block is
// freed, past what the heaps of other threads than the first can ever give
// back. Large blocks are then always mapped on their own.
void keepFreedMemoryReturnable();

}  // namespace nalvic
