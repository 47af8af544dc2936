// Giving memory that large texts have freed back to the system.
#pragma once

namespace nalvic {

// The allocator keeps freed memory of small blocks (such as a large box's
// chunks) for later use; after a large text is freed, this hands the whole
// free pages back, so that the program's size follows the texts it holds.
void releaseFreedMemory();

}  // namespace nalvic
