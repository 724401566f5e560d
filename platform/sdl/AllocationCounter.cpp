#include "platform/sdl/AllocationCounter.h"

#ifdef SKYVOLT_COUNT_ALLOCATIONS
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_news{0};
std::atomic<uint64_t> g_sdl{0};

SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void* countedMalloc(size_t n) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_malloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_calloc(n, size);
}
void* countedRealloc(void* p, size_t n) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_realloc(p, n);
}
void countedFree(void* p) { g_free(p); }

void* allocate(size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(size_t n, std::align_val_t al) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    size_t a = static_cast<size_t>(al);
    size_t rounded = (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new(size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace sdl {
bool AllocationCounter::available() { return true; }
void AllocationCounter::hookSdl() {
    if (g_malloc) return;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}
uint64_t AllocationCounter::newCount() { return g_news.load(std::memory_order_relaxed); }
uint64_t AllocationCounter::sdlCount() { return g_sdl.load(std::memory_order_relaxed); }
}  // namespace sdl

#else

namespace sdl {
bool AllocationCounter::available() { return false; }
void AllocationCounter::hookSdl() {}
uint64_t AllocationCounter::newCount() { return 0; }
uint64_t AllocationCounter::sdlCount() { return 0; }
}  // namespace sdl

#endif
