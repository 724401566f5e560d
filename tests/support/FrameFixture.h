#pragma once
// A test fixture that runs its world's frames as the headless driver does: exactly 1/60 s of real
// time each. A fixture derives from it and names the world it runs (a member, or one it makes
// afresh in each SetUp).
#include <gtest/gtest.h>

#include <functional>

namespace eng {
class World;
}

namespace test_support {

class FrameFixture : public ::testing::Test {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

protected:
    virtual eng::World& framedWorld() = 0;

    void frames(int n);
    // Runs frames until `done` holds, checking after each (so at least one runs); false when it
    // still does not after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames);
};

}  // namespace test_support
