/*
 * Checks that a failed assertion reaches whichever handler is installed while the macro still
 * yields the condition's value, and that a once-only log lets a line through a single time until
 * it is reset. The handler is a plain function, so what it receives lands in a vector at file
 * scope, which the test clears before use.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

#include "engine/log/Assert.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogOnce.h"

namespace {

std::vector<std::string> reports;
void record(const char* condition, const char* message, const char*, int) {
    reports.push_back(std::string(condition) + " | " + message);
}

TEST(Assert, ReportsThroughTheInstalledHandlerAndYieldsTheCondition) {
    reports.clear();
    eng::AssertHandler before = eng::setAssertHandler(&record);
    int x = 3;
    EXPECT_TRUE(ENG_ASSERT(x == 3, "three"));
    const bool held = ENG_ASSERT(x == 4, "x must be four");
    // Put back before the first expectation that follows, so later tests report through the
    // earlier handler again.
    eng::setAssertHandler(before);
    EXPECT_FALSE(held);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "x == 4 | x must be four");
}

TEST(Assert, FailsTheRunningTestUnderTheTestHandler) {
    EXPECT_NONFATAL_FAILURE(static_cast<void>(ENG_ASSERT(1 + 1 == 3, "arithmetic")), "arithmetic");
}

TEST(LogOnce, SaysEachLineOnceUntilReset) {
    eng::LogCapture log;
    eng::LogOnce once;
    EXPECT_TRUE(once.warning("prefs: \"HighScore\" is not a number"));
    EXPECT_FALSE(once.warning("prefs: \"HighScore\" is not a number"));
    EXPECT_TRUE(once.error("prefs: \"HighScore\" is not a number"));   // another level is another line
    EXPECT_TRUE(once.warning("prefs: \"MusicPref\" is not a number"));
    once.reset();
    EXPECT_TRUE(once.warning("prefs: \"HighScore\" is not a number"));
    // Five calls, of which only the second, a plain repeat, is held back.
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
