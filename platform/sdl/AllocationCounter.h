#pragma once
// Counts heap allocations, for the benchmark's "nothing allocated per frame in steady play" check.
// Compiled in only when the build sets SKYVOLT_COUNT_ALLOCATIONS (a benchmark build): it replaces
// the global operator new (every allocation of the engine, the game and this layer) and installs
// counting memory functions into SDL (SDL, SDL_image, SDL_ttf and SDL_mixer allocate through them).
// Allocations inside the graphics driver are not seen. Without the option every count reads 0.
#include <cstdint>

namespace sdl {

class AllocationCounter {
public:
    static bool available();
    // Must run before SDL allocates anything (before SDL_Init).
    static void hookSdl();
    static uint64_t newCount();   // operator new calls so far
    static uint64_t sdlCount();   // SDL_malloc, SDL_calloc and SDL_realloc calls so far
    static uint64_t total() { return newCount() + sdlCount(); }
};

}  // namespace sdl
