// The stored settings reach the store of the live world; used with none alive (a fault of the
// caller) they report it and keep the values in memory, so a set is still read back.
#include "game/state/StoredPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Assert.h"

namespace {

int reported = 0;
void countReport(const char*, const char*, const char*, int) { ++reported; }

TEST(StoredPrefs, WithNoWorldAliveItReportsAndStillReadsBackWhatWasSet) {
    // Only in a program of its own is no world left over from an earlier test.
    if (eng::World::current()) GTEST_SKIP() << "a world of an earlier test is still current";
    eng::AssertHandler previous = eng::setAssertHandler(&countReport);
    StoredPrefs::SetHighScore(12);
    StoredPrefs::SetCurrentSelectedBG("3");
    const int best = StoredPrefs::HighScore();
    const std::string background = StoredPrefs::CurrentSelectedBG();
    eng::setAssertHandler(previous);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(best, 12);
    EXPECT_EQ(background, "3");
}

}  // namespace
