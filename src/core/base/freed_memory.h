#pragma once

// Gives the pages the allocator holds free back to the system. glibc keeps
// freed memory inside its heap for later allocations; after a burst of work
// that has ended (the start's) that memory would stay resident for the run.
// Takes about a millisecond; nothing elsewhere.
void releaseFreedMemory();
