#pragma once
// What every row of the bad-input tables expects of a run of the real program: that it did not
// hang, crash or draw a sanitizer report, and that it ended the way its row says:
//   Runs      exit 0, nothing on the error stream (a warning in the trace, when the row names one)
//   Fails     exit 1, a "fail" event that says why
//   Refused   exit 2, one line on the error stream that says what was wrong and where
//   SetAside  exit 0, and a warning in the trace that the file was set aside
#include <gtest/gtest.h>

#include <string>

#include "tests/headless/BinaryRun.h"

namespace attacks {

enum class Outcome { Runs, Fails, Refused, SetAside };

// Long enough for the slowest honest row under the sanitizers, far shorter than ctest's limit.
constexpr int kRowSeconds = 60;

inline const char* name(Outcome o) {
    switch (o) {
        case Outcome::Runs: return "runs";
        case Outcome::Fails: return "fails a check";
        case Outcome::Refused: return "is refused";
        case Outcome::SetAside: return "sets a file aside";
    }
    return "?";
}

// The trace's warnings and errors, one a line.
inline std::string loggedLines(const binary_run::Result& r) {
    std::string out;
    for (const auto& e : r.events)
        if (!e.is_discarded() && e.value("event", "") == "log" && e.value("level", "") != "info")
            out += e.value("text", "") + "\n";
    return out;
}

inline void expectOutcome(const binary_run::Result& r, Outcome expected, const std::string& fragment) {
    SCOPED_TRACE(std::string("expected: ") + name(expected) + (fragment.empty() ? "" : ", with \"" + fragment + "\""));
    ASSERT_NE(r.status, 124) << "hung: stopped after " << kRowSeconds << " s";
    ASSERT_TRUE(r.status >= 0 && r.status < 124) << "crashed: status " << r.status << "\n" << r.err.substr(0, 3000);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        ASSERT_EQ(r.err.find(report), std::string::npos) << "a sanitizer report:\n" << r.err.substr(0, 3000);
    const std::string logged = loggedLines(r);
    switch (expected) {
        case Outcome::Runs:
        case Outcome::SetAside:
            EXPECT_EQ(r.status, 0) << r.err << r.out.substr(0, 2000);
            EXPECT_EQ(r.err, "");
            if (expected == Outcome::SetAside) {
                EXPECT_NE(logged.find("set aside"), std::string::npos) << logged;
            }
            if (!fragment.empty()) {
                EXPECT_NE(logged.find(fragment), std::string::npos) << logged;
            }
            break;
        case Outcome::Fails: {
            EXPECT_EQ(r.status, 1) << r.err;
            std::string why;
            for (const auto& e : r.events)
                if (!e.is_discarded() && e.value("event", "") == "fail") why = e.value("why", "");
            EXPECT_NE(why, "") << "no fail event";
            EXPECT_NE(why.find(fragment), std::string::npos) << why;
            break;
        }
        case Outcome::Refused:
            EXPECT_EQ(r.status, 2);
            ASSERT_EQ(r.errLines.size(), 1u) << r.err.substr(0, 2000);
            EXPECT_EQ(r.errLines[0].rfind("skyvolt: ", 0), 0u) << r.errLines[0];
            EXPECT_NE(r.errLines[0].find(fragment), std::string::npos) << r.errLines[0];
            break;
    }
}

}  // namespace attacks
