/*
 * Routes failed assertions through one atomically swapped handler, which starts as the default, so
 * there is always one to call.
 */
#include "engine/log/Assert.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace eng {

namespace {

void defaultHandler(const char* condition, const char* message, const char* file, int line) {
    Log::error(std::string("assert failed: ") + file + ":" + std::to_string(line) + ": " + condition + ": " +
               message);
#ifndef NDEBUG
    std::abort();
#endif
}

std::atomic<AssertHandler> handler{&defaultHandler};

}  // namespace

AssertHandler setAssertHandler(AssertHandler h) {
    // Null stands for the default in both directions, so passing the returned value back restores
    // the earlier handler.
    AssertHandler previous = handler.exchange(h ? h : &defaultHandler);
    return previous == &defaultHandler ? nullptr : previous;
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    handler.load()(condition, message ? message : "", file, line);
}

}  // namespace eng
