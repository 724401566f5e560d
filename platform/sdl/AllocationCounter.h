#pragma once
// The desktop's side of counting allocations (eng::HeapCount counts operator new): in a build
// with SKYVOLT_COUNT_ALLOCATIONS it installs counting memory functions into SDL (SDL, SDL_image,
// SDL_ttf and SDL_mixer allocate through them), so that their allocations count too. Allocations
// inside the graphics driver are not seen. Without the option it does nothing.
#include <cstdint>

namespace sdl {

class AllocationCounter {
public:
    // Must run before SDL allocates anything (before SDL_Init).
    static void hookSdl();
    static uint64_t sdlOnThisThread();   // SDL_malloc, SDL_calloc and SDL_realloc calls so far
};

}  // namespace sdl
