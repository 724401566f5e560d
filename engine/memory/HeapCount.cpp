/*
 * Counts allocations by replacing the global operator new and delete, or compiles to stubs when
 * the build option is off. The forms of new below go through allocate or allocateAligned, which
 * call count() before asking for memory, so a failed request is counted too. Each allocation
 * raises a per-thread count and a shared atomic one; frees change neither.
 */
#include "engine/memory/HeapCount.h"

#ifdef SKYVOLT_COUNT_ALLOCATIONS
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gAll{0};
thread_local uint64_t tMine = 0;
thread_local bool tStacks = false;
thread_local bool tInStack = false;

// Runs inside an allocation, so tInStack stays set throughout: a nested operator new is still
// counted, but does not start another print and recurse.
void printStack() {
    tInStack = true;   // the unwinder may allocate the first time
    void* frames[32];
    const int n = backtrace(frames, 32);
    // Writes straight to the descriptor; backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char kEnd[] = "----\n";
    (void)!write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    tInStack = false;
}

void count() {
    ++tMine;
    // Relaxed is enough, as the total orders no other data between threads.
    gAll.fetch_add(1, std::memory_order_relaxed);
    if (tStacks && !tInStack) printStack();
}

void* allocate(size_t n) {
    count();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(size_t n, std::align_val_t al) {
    count();
    size_t a = static_cast<size_t>(al);
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 20 bytes at 16 become
    // 32. Zero stays zero, and the next line then asks for one whole unit.
    size_t rounded = (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    // The nothrow form reports failure as null, so the bad_alloc from allocate must not leave
    // here.
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new(size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return allocateAligned(n, a); }
// Memory from malloc and aligned_alloc is released alike, so each form of delete can end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace eng {
bool HeapCount::counting() { return true; }
uint64_t HeapCount::onThisThread() { return tMine; }
uint64_t HeapCount::onAllThreads() { return gAll.load(std::memory_order_relaxed); }
void HeapCount::note() { count(); }
void HeapCount::printStacks(bool on) {
    // The environment is read once, on the first call from any thread; tStacks belongs to the
    // calling thread alone.
    static const bool wanted = std::getenv("SKYVOLT_ALLOCATION_STACKS") != nullptr;
    tStacks = on && wanted;
}
}  // namespace eng

#else

namespace eng {
bool HeapCount::counting() { return false; }
uint64_t HeapCount::onThisThread() { return 0; }
uint64_t HeapCount::onAllThreads() { return 0; }
void HeapCount::note() {}
void HeapCount::printStacks(bool) {}
}  // namespace eng

#endif
