#pragma once
// Marks memory that waits for reuse (the block pool's free blocks, the world's spare objects) as
// out of bounds for AddressSanitizer, so that a pointer kept past its object's removal is caught
// as it would be without the reuse. Nothing without AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENG_POISON(p, n) ((void)(p), (void)(n))
#define ENG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
