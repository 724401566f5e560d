/*
 * Counts heap requests made through SDL by swapping its memory functions for wrappers that bump a
 * per-thread tally and the engine's heap count, then forward to the functions saved beforehand.
 * Frees pass through uncounted.
 */
#include "platform/sdl/AllocationCounter.h"

#ifdef SKYVOLT_COUNT_ALLOCATIONS
#include <SDL.h>

#include "engine/memory/HeapCount.h"

namespace {
thread_local uint64_t tSdl = 0;

SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void count() {
    ++tSdl;
    eng::HeapCount::note();
}
void* countedMalloc(size_t n) {
    count();
    return g_malloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    count();
    return g_calloc(n, size);
}
void* countedRealloc(void* p, size_t n) {
    count();
    return g_realloc(p, n);
}
void countedFree(void* p) { g_free(p); }
}  // namespace

namespace sdl {
void AllocationCounter::hookSdl() {
    // A second call would save the counting wrappers as the originals, and each would then call
    // itself without end.
    if (g_malloc) return;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}
uint64_t AllocationCounter::sdlOnThisThread() { return tSdl; }
}  // namespace sdl

#else

namespace sdl {
void AllocationCounter::hookSdl() {}
uint64_t AllocationCounter::sdlOnThisThread() { return 0; }
}  // namespace sdl

#endif
