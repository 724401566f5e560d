// Linked into every test program: an engine assert fails the running test (with where and why)
// instead of aborting the whole program, so one broken promise shows up as one red test.
#include <gtest/gtest.h>

#include "engine/log/Assert.h"

namespace {

void failTest(const char* condition, const char* message, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "assert failed: " << condition << ": " << message;
}

const bool installed = (eng::setAssertHandler(&failTest), true);

}  // namespace
