#pragma once
// Counts heap allocations, for the benchmarks' check that steady frames allocate nothing. Compiled
// in only when the build sets SKYVOLT_COUNT_ALLOCATIONS (a benchmark build): it then replaces the
// global operator new of the whole program. Without the option there is no hook at all, every
// count reads 0 and counting() is false.
//
// A frame runs on the main thread, so its allocations are the ones the main thread makes; the
// services' threads (the prefs writer, the ad networks, remote configuration) are counted apart.
#include <cstdint>

namespace eng {

class HeapCount {
public:
    static bool counting();
    static uint64_t onThisThread();   // allocations made by the calling thread so far
    static uint64_t onAllThreads();
    // An allocation made through another allocator that the build also counts (SDL's).
    static void note();
    // While on, and when the environment sets SKYVOLT_ALLOCATION_STACKS, every allocation the
    // calling thread makes prints its call stack to stderr (to find what a steady frame allocates:
    // addr2line -C -f -e PROGRAM OFFSET).
    static void printStacks(bool on);
};

}  // namespace eng
