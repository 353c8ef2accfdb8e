#include "thermavist/core/memorytuning.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has mallopt

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tv::core {

void keepLargeBuffersInHeap()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the most the C library allows) come from the heap, and up to 128 MB of free heap is
    // kept rather than returned to the system after each image.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

} // namespace tv::core
