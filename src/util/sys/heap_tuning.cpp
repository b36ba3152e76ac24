#include "util/sys/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepHeapPagesForRepaints()
{
#if defined(__GLIBC__)
    // Blocks up to a 2560 x 1440 backing store come from the heap, and up to
    // as much free memory at its top stays mapped.
    constexpr int kept = 16 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kept);
    mallopt(M_TRIM_THRESHOLD, kept);
#endif
}
