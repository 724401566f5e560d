#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Each test gets its own empty folder; the store's file is "prefs.json" inside it.
class PrefsStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("skyvolt-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsStoreFiles, ValuesSurviveAFlushAndAReload) {
    {
        PrefsStore store(file_);
        store.load();
        store.setInt("HighScore", 12);
        store.setInt("Lowest", INT_MIN);
        store.setInt("Highest", INT_MAX);
        store.setString("CurrentSelectedBG", "1");
        store.setString("Empty", "");
        store.setString("Quote \"and\" slash\\", "line\nbreak, \xC3\xA9t\xC3\xA9");  // é in UTF-8
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    const auto doc = nlohmann::json::parse(readBytes(file_));
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["ints"]["HighScore"], 12);
    EXPECT_EQ(doc["strings"]["CurrentSelectedBG"], "1");

    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("HighScore"), 12);
    EXPECT_EQ(store.getInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.getInt("Highest"), INT_MAX);
    EXPECT_EQ(store.getString("CurrentSelectedBG"), "1");
    EXPECT_TRUE(store.hasKey("Empty"));
    EXPECT_EQ(store.getString("Empty", "fallback"), "");
    EXPECT_EQ(store.getString("Quote \"and\" slash\\"), "line\nbreak, \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"prefs.json"}) << "no temporary file left";
}

TEST_F(PrefsStoreFiles, AKeyHoldsOneKindAndTheOtherKindReadsAsFallback) {
    PrefsStore store(file_);
    EXPECT_EQ(store.getInt("Missing"), 0);
    EXPECT_EQ(store.getInt("Missing", 3), 3);
    EXPECT_EQ(store.getString("Missing"), "");
    EXPECT_EQ(store.getString("Missing", "Yes"), "Yes");
    EXPECT_FALSE(store.hasKey("Missing"));

    store.setInt("SoundPref", 1);
    EXPECT_EQ(store.getInt("SoundPref", 9), 1);
    EXPECT_EQ(store.getString("SoundPref", "fb"), "fb");

    store.setString("SoundPref", "On");
    EXPECT_EQ(store.getString("SoundPref"), "On");
    EXPECT_EQ(store.getInt("SoundPref", 9), 9);

    store.setInt("SoundPref", 0);
    EXPECT_EQ(store.getInt("SoundPref", 9), 0);
    EXPECT_EQ(store.getString("SoundPref", "fb"), "fb");

    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("SoundPref", 9), 0);
    EXPECT_EQ(reloaded.getString("SoundPref", "fb"), "fb");
}

TEST_F(PrefsStoreFiles, AMissingFileIsAnEmptyStoreWithoutAWarning) {
    LogCapture capture;
    PrefsStore store(dir_ / "not-yet" / "prefs.json");
    store.load();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(store.dirty());
    EXPECT_FALSE(store.hasKey("HighScore"));
    EXPECT_TRUE(store.flush()) << "clean: nothing to write";
    EXPECT_FALSE(fs::exists(dir_ / "not-yet")) << "a clean flush touches nothing";
}

TEST_F(PrefsStoreFiles, ABadFileIsSetAsideWithItsBytesAndOneWarningNamingWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"empty file", "", "is empty"},
        {"not JSON", "HighScore=12", "is not valid JSON"},
        {"cut-off JSON", R"({"format":1,"ints":{"HighScore":1)", "is not valid JSON"},
        {"bad UTF-8", "{\"format\":1,\"ints\":{},\"strings\":{\"k\":\"\xFF\"}}", "is not valid JSON"},
        {"number beyond a double", R"({"format":1,"ints":{"HighScore":1e999},"strings":{}})", "is not valid JSON"},
        {"array", "[1,2,3]", "is not a JSON object"},
        {"no format", R"({"ints":{},"strings":{}})", "has no \"format\""},
        {"newer format", R"({"format":2,"ints":{},"strings":{}})", "has format 2, expected 1"},
        {"format as text", R"({"format":"1","ints":{},"strings":{}})", "has format \"1\""},
        {"no strings", R"({"format":1,"ints":{}})", "has no \"strings\" object"},
        {"ints as array", R"({"format":1,"ints":[],"strings":{}})", "has no \"ints\" object"},
        {"unknown entry", R"({"format":1,"ints":{},"strings":{},"extra":0})", "unknown entry \"extra\""},
        {"real in ints", R"({"format":1,"ints":{"HighScore":12.5},"strings":{}})", "\"HighScore\" = 12.5, not a 32-bit"},
        {"text in ints", R"({"format":1,"ints":{"HighScore":"12"},"strings":{}})", "not a 32-bit integer"},
        {"int too big", R"({"format":1,"ints":{"HighScore":2147483648},"strings":{}})", "not a 32-bit integer"},
        {"int too small", R"({"format":1,"ints":{"HighScore":-2147483649},"strings":{}})", "not a 32-bit integer"},
        {"int in strings", R"({"format":1,"ints":{},"strings":{"CurrentSelectedBG":1}})", "not a string"},
        {"null in strings", R"({"format":1,"ints":{},"strings":{"CurrentSelectedBG":null}})", "not a string"},
        {"both kinds", R"({"format":1,"ints":{"K":1},"strings":{"K":"1"}})", "both as an int and as a string"},
    };
    const fs::path aside = withSuffix(file_, ".corrupt-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file_, c.bytes);
        PrefsStore store(file_);
        store.setInt("Stale", 1);  // what was in memory goes too
        LogCapture capture;
        store.load();

        ASSERT_EQ(capture.lines().size(), 1u);
        const auto& line = capture.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(file_.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;

        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(readBytes(aside), c.bytes);
        EXPECT_FALSE(store.hasKey("Stale"));
        EXPECT_FALSE(store.hasKey("HighScore"));
        EXPECT_FALSE(store.dirty());

        // The store carries on: a new file is written, the set-aside one stays.
        store.setInt("HighScore", 4);
        ASSERT_TRUE(store.flush());
        PrefsStore reloaded(file_);
        reloaded.load();
        EXPECT_EQ(reloaded.getInt("HighScore"), 4);
        EXPECT_EQ(readBytes(aside), c.bytes);
        fs::remove(aside);
    }
}

TEST_F(PrefsStoreFiles, SettingAsideTakesTheFirstFreeNumberAndNeverOverwrites) {
    writeBytes(withSuffix(file_, ".corrupt-1"), "older one");
    writeBytes(withSuffix(file_, ".corrupt-3"), "a gap above");
    for (const char* bytes : {"broken A", "broken B", "broken C"}) {
        writeBytes(file_, bytes);
        LogCapture capture;
        PrefsStore store(file_);
        store.load();
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-1")), "older one");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-2")), "broken A");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-3")), "a gap above");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-4")), "broken B");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-5")), "broken C");
}

TEST_F(PrefsStoreFiles, AFolderInPlaceOfTheFileIsSetAsideToo) {
    fs::create_directories(file_ / "inside");
    writeBytes(file_ / "inside" / "keep.txt", "kept");
    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("is not a regular file"), std::string::npos);
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-1") / "inside" / "keep.txt"), "kept");
    store.setInt("HighScore", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(PrefsStoreFiles, FlushCreatesMissingFoldersAndReplacesALeftoverTemporary) {
    const fs::path nested = dir_ / "user" / "data" / "prefs.json";
    PrefsStore store(nested);
    store.setInt("HighScore", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_regular_file(nested));

    writeBytes(withSuffix(nested, ".tmp"), "half a file from a crash");
    store.setInt("HighScore", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(withSuffix(nested, ".tmp")));
    PrefsStore reloaded(nested);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 5);
}

TEST_F(PrefsStoreFiles, AFailedFlushLogsOneErrorAndStaysDirtyUntilItWorks) {
    const fs::path blocker = dir_ / "blocker";
    writeBytes(blocker, "a file where the folder should be");
    PrefsStore store(blocker / "prefs.json");
    store.setInt("HighScore", 7);
    {
        LogCapture capture;
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_NE(capture.lines()[0].text.find((blocker / "prefs.json").string()), std::string::npos);
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(store.getInt("HighScore"), 7);
    }
    fs::remove(blocker);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    PrefsStore reloaded(blocker / "prefs.json");
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 7);
}

TEST_F(PrefsStoreFiles, TickWritesADirtyStoreAtMostOnceASecond) {
    PrefsStore store(file_);
    store.load();
    store.setInt("HighScore", 1);
    store.tick(0.5);
    store.tick(0.49);
    EXPECT_FALSE(fs::exists(file_)) << "not before a second";
    store.tick(0.01);
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_FALSE(store.dirty());

    store.setInt("HighScore", 2);
    store.tick(0.3);
    PrefsStore early(file_);
    early.load();
    EXPECT_EQ(early.getInt("HighScore"), 1);
    store.tick(0.8);
    PrefsStore late(file_);
    late.load();
    EXPECT_EQ(late.getInt("HighScore"), 2);

    // Clean: no writes however much time passes, and setting an unchanged value stays clean.
    fs::remove(file_);
    store.setInt("HighScore", 2);
    EXPECT_FALSE(store.dirty());
    store.tick(5.0);
    EXPECT_FALSE(fs::exists(file_));

    // An explicit flush restarts the second; nonsense frame times are ignored.
    store.setInt("HighScore", 3);
    store.tick(0.9);
    ASSERT_TRUE(store.flush());
    store.setInt("HighScore", 4);
    store.tick(-10.0);
    store.tick(std::nan(""));
    store.tick(0.2);
    PrefsStore afterFlush(file_);
    afterFlush.load();
    EXPECT_EQ(afterFlush.getInt("HighScore"), 3);
    EXPECT_TRUE(store.dirty());
}

TEST_F(PrefsStoreFiles, TextThatIsNotUtf8IsStoredAsItWillReloadWithAWarning) {
    PrefsStore store(file_);
    LogCapture capture;
    store.setString("Name", "bad \xFF byte");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("\"Name\""), std::string::npos);
    const std::string inMemory = store.getString("Name");
    EXPECT_EQ(inMemory, "bad \xEF\xBF\xBD byte");
    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getString("Name"), inMemory);
}

// A writer killed at random moments, many times over: the file must always parse and hold a
// value the writer had finished flushing (or the one it was in the middle of), never less.
TEST_F(PrefsStoreFiles, AWriterKilledAtAnyMomentLeavesAWholeRecentFile) {
    auto fillerFor = [&](int counter) { return std::string(8192, static_cast<char>('a' + counter % 26)); };
    {
        PrefsStore seed(file_);
        seed.setInt("Counter", 0);
        seed.setString("Filler", fillerFor(0));
        ASSERT_TRUE(seed.flush());
    }
    Random delays(12345);
    int previous = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log::setStderrEnabled(false);
            PrefsStore store(file_);
            store.load();
            int counter = store.getInt("Counter", -1);
            if (counter < 0) {
                ::_exit(2);
            }
            // Tell the parent that the writing starts now, so its random delay lands in the writes.
            if (::write(fds[1], &counter, sizeof counter) != sizeof counter) {
                ::_exit(4);
            }
            for (;;) {
                ++counter;
                store.setInt("Counter", counter);
                store.setString("Filler", fillerFor(counter));
                if (!store.flush()) {
                    ::_exit(3);
                }
                // Reported only once the flush has returned.
                if (::write(fds[1], &counter, sizeof counter) != sizeof counter) {
                    ::_exit(4);
                }
            }
        }
        ::close(fds[1]);
        int ready = -1;
        ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, previous);
        ::usleep(static_cast<useconds_t>(delays.range(100, 12000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;

        int lastFlushed = previous;
        int reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) {
            ASSERT_EQ(reported, lastFlushed + 1);
            lastFlushed = reported;
        }
        ::close(fds[0]);

        LogCapture capture;
        PrefsStore check(file_);
        check.load();
        ASSERT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
        const int value = check.getInt("Counter", -1);
        EXPECT_GE(value, lastFlushed);
        EXPECT_LE(value, lastFlushed + 1);
        EXPECT_EQ(check.getString("Filler"), fillerFor(value)) << "both keys come from one write";
        previous = value;
    }
    EXPECT_GT(previous, 10) << "the writer hardly ever got to write";
    for (const auto& name : folderNames()) {
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace eng
