#pragma once

// Tells the allocator to keep freed memory of large blocks for the next use
// instead of handing it back at once. A pay run of 100,000 staff builds a
// sheet of about 100 MB; handed back after each run, every run would fault
// each of its pages in again, which costs more than filling them.
namespace MemoryTuning {

void keepLargeBlocks();

} // namespace MemoryTuning
