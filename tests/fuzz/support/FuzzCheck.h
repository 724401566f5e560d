#pragma once
// What a fuzz target promises about every input, beyond "no sanitizer report": a broken promise
// prints why and aborts, so libFuzzer keeps the input as a crash and the corpus replay fails.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, why)                                                              \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz check failed: %s: %s (%s:%d)\n", #condition, why, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
