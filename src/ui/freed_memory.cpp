#include "ui/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nalvic {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace nalvic
