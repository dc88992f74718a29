#include "platform/MemoryTuning.h"

#include <malloc.h>

namespace MemoryTuning {

void keepLargeBlocks() {
    // Blocks up to 512 MB come from the heap, and up to 512 MB of free heap
    // is kept rather than returned.
    constexpr int bound = 512 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, bound);
    mallopt(M_TRIM_THRESHOLD, bound);
}

} // namespace MemoryTuning
