/*
 * Advances the derived fixture's world in fixed steps, with runUntil stepping through frames.
 */
#include "tests/support/FrameFixture.h"

#include "engine/core/World.h"

namespace test_support {

void FrameFixture::frames(int n) {
    eng::World& world = framedWorld();
    for (int i = 0; i < n; ++i) world.frame(kFrameSeconds);
}

bool FrameFixture::runUntil(const std::function<bool()>& done, int maxFrames) {
    // With maxFrames at zero or below, no frame runs and done is not called.
    for (int i = 0; i < maxFrames; ++i) {
        frames(1);
        if (done()) return true;
    }
    return false;
}

}  // namespace test_support
