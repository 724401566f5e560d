// The sandbox core: its clock and thread, loads that take their latency and fill by the file,
// full-screen shows and what the viewer does, and events raised twice on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/math/Random.h"
#include "platform/services/ads/sandbox/SandboxCore.h"
#include "platform/services/ads/sandbox/SandboxScheduler.h"

namespace {

using adsandbox::Format;
using adsandbox::FullScreenView;
using adsandbox::LoadResult;
using adsandbox::Network;
using adsandbox::SandboxBehaviour;
using adsandbox::SandboxCore;
using adsandbox::SandboxScheduler;
using adsandbox::ShowHooks;
using adsandbox::Stage;
using adsandbox::Viewer;

// Time is always built as a frame count times this step, never by adding the step up, so rounding
// errors do not pile up over a long run.
constexpr double kFrame = 1.0 / 60.0;

// ---------------------------------------------------------------- the clock and the thread

TEST(SandboxScheduler, FramesRunTasksOnlyWhenTimeIsAdvancedInDueThenCallOrder) {
    // With this clock, time stands still until the test calls advanceTo, so each check below sees
    // an exact moment.
    SandboxScheduler s(SandboxScheduler::Clock::Frames);
    std::vector<std::string> ran;   // only the sandbox thread writes it, only between advances read
    // Starts true and is cleared by a task that finds itself on the test's own thread, so a single
    // wrong run is enough to fail the check at the end.
    std::atomic<bool> offThread{true};
    const auto main = std::this_thread::get_id();
    // Makes a task that records its label. The label is captured by value because the parameter is
    // gone by the time the task runs; the rest is captured by reference.
    auto note = [&](std::string what) {
        return [&, what] {
            if (std::this_thread::get_id() == main) offThread = false;
            ran.push_back(what);
        };
    };
    // Called out of due order on purpose: "a" is asked for second but is due first, while "b" and
    // "c" share 1.0 and can only be told apart by the order of the calls.
    s.after(1.0, note("b"));
    s.after(0.5, note("a"));
    s.after(1.0, note("c"));
    s.after(0, note("now"));
    // Not even a task due now runs until the front end moves the clock: never in mid-frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ran.empty());
    // Runs what is already due without moving the clock: "now" runs, "a" at 0.5 does not. The list
    // is read right after, so the call has to wait for the tasks to finish.
    s.settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    // Past 0.5 but short of 1.0, so only "a" is added.
    s.advanceTo(0.9);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a"}));
    // A task that schedules one due at once: both run in the same advance.
    s.after(0.05, [&] { s.after(0, note("chained")); });
    // The outer task falls due at 0.9 + 0.05 = 0.95 and its follow-up at once, so "chained" lands
    // ahead of "b" and "c" at 1.0.
    s.advanceTo(60 * kFrame);   // "1 s", as sixty frames add it up
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "chained", "b", "c"}));
    EXPECT_TRUE(offThread);
    s.advanceTo(0.5);   // time never goes back
    EXPECT_DOUBLE_EQ(s.now(), 60 * kFrame);
}

TEST(SandboxScheduler, RealTimeRunsTasksByItselfOnItsOwnThread) {
    SandboxScheduler s(SandboxScheduler::Clock::Real);
    std::mutex m;
    std::condition_variable done;
    std::thread::id ranOn;
    bool ran = false;
    // Taken before the task is scheduled, so the measured span cannot come out shorter than the 50
    // ms delay.
    const auto start = std::chrono::steady_clock::now();
    s.after(0.05, [&] {
        std::lock_guard lock(m);
        ranOn = std::this_thread::get_id();
        ran = true;
        // Notified with the lock still held: the test cannot return from its wait, and so cannot
        // destroy the condition variable, until this call is over.
        done.notify_all();
    });
    std::unique_lock lock(m);
    // The predicate covers a task that ran before the wait began as well as spurious wake-ups. Ten
    // seconds is only the limit for a failure; a normal run waits about 50 ms. The lock is held
    // again afterwards, so ranOn can be read.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran; }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(SandboxScheduler, StopDropsWhatIsLeftAndTakesNoMore) {
    // Shared ownership makes the captures countable: each task the scheduler still kept would add
    // one to the use count of the test's own pointer.
    auto count = std::make_shared<std::atomic<int>>(0);
    SandboxScheduler s(SandboxScheduler::Clock::Frames);
    s.after(1, [count] { ++*count; });
    s.stop();
    // Scheduled after the stop, so it has to be dropped on arrival, not queued.
    s.after(0, [count] { ++*count; });
    // Later than both due times, 1 and 0, so a task that had survived the stop would run here and
    // raise the count.
    s.advanceTo(5);
    EXPECT_EQ(*count, 0);
    EXPECT_EQ(count.use_count(), 1);   // the dropped tasks let go of what they held
}

// ---------------------------------------------------------------- loads

class SandboxCoreTest : public ::testing::Test {
protected:
    // Each test starts from the same point of the shared generator, whatever the tests before it
    // drew.
    void SetUp() override { eng::Random::global().seed(7); }
    // A text that does not parse is recorded as a failure with the parser's message, and the test
    // goes on with default behaviour. EXPECT is used because gtest's ASSERT macros cannot stand in
    // a function that returns a value.
    SandboxBehaviour parse(const std::string& text) {
        std::string error;
        auto b = SandboxBehaviour::Parse(text, "test.json", error);
        EXPECT_TRUE(b) << error;
        return b ? *b : SandboxBehaviour();
    }
    // Replaces the core of the test, so one test can try several behaviour files in turn. Both
    // hooks belong to the core and have to be set again on each new one.
    void make(const std::string& behaviour, SandboxCore::Viewers viewers = SandboxCore::Viewers::Scripted) {
        core = std::make_unique<SandboxCore>(parse(behaviour), SandboxScheduler::Clock::Frames, viewers);
        // Reads the flag when asked, so a test can go offline between two loads without making a
        // new core.
        core->setReachability([this] { return online; });
        // Locked because stages can be reported from the sandbox thread while the test thread
        // takes the list.
        core->setObserver([this](const adsandbox::AdTraceEvent& e) {
            std::lock_guard lock(m);
            stages.push_back(adsandbox::name(e.stage));
        });
    }
    // Runs sandbox time forward a frame at a time.
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, where a plain cast could lose one: 2 -
        // kFrame gives 119 frames and kFrame gives 1, together exactly the 120 of two seconds.
        // advanceTo takes an absolute time, hence the running count.
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) core->scheduler().advanceTo(++frame * kFrame);
    }
    // Hands the stages over and leaves the list empty, so a second call returns only what came
    // since the first.
    std::vector<std::string> took() {
        std::lock_guard lock(m);
        std::vector<std::string> out;
        out.swap(stages);
        return out;
    }
    // Loads once and tells how it ended.
    std::optional<LoadResult> loadOnce(Format f = Format::Rewarded) {
        // Held by the callback too, so a report that came after this function returned would still
        // write to live memory. The inner optional stays empty when no report came at all.
        auto result = std::make_shared<std::optional<LoadResult>>();
        core->load(Network::AdMob, f, "unit", std::nullopt, [result](const LoadResult& r) { *result = r; });
        // At least one frame even for a latency of 0, since nothing runs until the clock is moved.
        seconds(std::max(kFrame, core->format(Network::AdMob, f).latency));
        return *result;
    }

    bool online = true;
    long frame = 0;
    std::mutex m;
    std::vector<std::string> stages;
    // Declared last so that it is destroyed first, while the flag, mutex and list its hooks refer
    // to still exist.
    std::unique_ptr<SandboxCore> core;
};

TEST_F(SandboxCoreTest, FillsInTurnAndTheLastEntryRepeats) {
    make(R"({"AdMob": {"rewarded": {"fill": [false, true, false]}}})");
    std::vector<bool> filled;
    // Five loads for three entries: the fifth tells repeating the last entry (false) from starting
    // the list over, which would give true.
    for (int i = 0; i < 5; ++i) {
        auto r = loadOnce();
        ASSERT_TRUE(r);
        filled.push_back(r->filled());
    }
    EXPECT_EQ(filled, (std::vector<bool>{false, true, false, false, false}));
    // A single value in place of a list answers each load the same way, and the file's error text
    // arrives as the message of the failed load.
    make(R"({"AdMob": {"rewarded": {"fill": false, "error": "Come back later"}}})");
    auto r = loadOnce();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, "Come back later");
}

TEST_F(SandboxCoreTest, AChanceIsDrawnFromTheGamesSeededNumbers) {
    auto draws = [this] {
        // Seeded again at the start of each run; otherwise the second run would carry on where the
        // first left the generator, and the two lists could differ.
        eng::Random::global().seed(42);
        make(R"({"AdMob": {"rewarded": {"fill": 0.5, "latency": 0}}})");
        std::vector<bool> out;
        for (int i = 0; i < 40; ++i) {
            auto r = loadOnce();
            EXPECT_TRUE(r);
            // The check on r keeps an unreported load, already recorded as a failure, from being
            // dereferenced.
            out.push_back(r && r->filled());
        }
        return out;
    };
    const std::vector<bool> first = draws();
    EXPECT_EQ(draws(), first);
    // Both outcomes have to occur among the 40 loads, or a core that ignored the chance and always
    // gave one answer would pass the comparison above.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(SandboxCoreTest, ALoadIsReportedAfterItsLatencyFilledOrNotAndOfflineItFails) {
    make(R"({"AdMob": {"interstitial": {"latency": 2}}})");
    for (bool isOnline : {true, false}) {
        online = isOnline;
        auto result = std::make_shared<std::optional<LoadResult>>();
        core->load(Network::AdMob, Format::Interstitial, "unit", std::nullopt, [result](const LoadResult& r) { *result = r; });
        // 119 of the 120 frames of latency: one frame short, nothing may be reported. The single
        // frame that follows brings the answer, online or not.
        seconds(2 - kFrame);
        EXPECT_FALSE(result->has_value());
        seconds(kFrame);
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ((*result)->kind, isOnline ? LoadResult::Kind::Filled : LoadResult::Kind::Offline);
    }
    // The network's own refusal (a malformed id) comes first, and takes its latency too.
    auto result = std::make_shared<std::optional<LoadResult>>();
    // The loop left the connection offline, so two reasons to fail apply here. The result is
    // Refused and not Offline, which shows that the refusal passed in is looked at first.
    core->load(Network::AdMob, Format::Interstitial, "bad", std::string("Invalid request"), [result](const LoadResult& r) { *result = r; });
    seconds(1);
    EXPECT_FALSE(result->has_value());
    seconds(1);
    EXPECT_EQ((*result)->kind, LoadResult::Kind::Refused);
    EXPECT_EQ((*result)->message, "Invalid request");
}

// ---------------------------------------------------------------- shows and the viewer

struct Heard {
    // Hooks may run on the sandbox thread while the test reads the list, so both go through this
    // lock.
    std::mutex m;
    std::vector<std::string> events;
    void add(std::string e) {
        std::lock_guard lock(m);
        events.push_back(std::move(e));
    }
    // Returns a copy, so the comparison in the test works on a list that no hook can change.
    std::vector<std::string> all() {
        std::lock_guard lock(m);
        return events;
    }
};

// Builds hooks that write each event into one list, which shows order as well as content. Each
// hook shares ownership of the list, so a late event still has somewhere to go.
ShowHooks hooksFor(const std::shared_ptr<Heard>& heard, bool withReward = true) {
    ShowHooks h;
    h.shown = [heard] { heard->add("shown"); };
    h.failed = [heard](const adsandbox::ShowFailure& f) { heard->add("failed: " + f.message); };
    // Left unset for shows that give no reward, so the core also has to cope with an empty hook.
    if (withReward) h.reward = [heard] { heard->add("reward"); };
    h.clicked = [heard] { heard->add("clicked"); };
    h.closed = [heard](Viewer v) {
        heard->add(v == Viewer::Complete ? "closed complete" : v == Viewer::Skip ? "closed skip" : "closed close");
    };
    return h;
}

TEST_F(SandboxCoreTest, TheViewerOfTheFileWatchesThenCompletesSkipsOrCloses) {
    struct Case {
        const char* behaviour;
        std::vector<std::string> at5s;   // heard after 5 s
        std::vector<std::string> at7s;
    };
    // The skip and close rows expect no reward, and the failed show expects neither "shown" nor a
    // close. With at_close the reward still comes before the close, never after it.
    const Case cases[] = {
        // before_close: the reward once watched, the close a second later
        {R"({"AdMob": {"rewarded": {"watch": 4}}})", {"shown", "reward"}, {"shown", "reward", "closed complete"}},
        {R"({"AdMob": {"rewarded": {"watch": 4, "reward": "at_close"}}})",
         {"shown", "reward", "closed complete"}, {"shown", "reward", "closed complete"}},
        {R"({"AdMob": {"rewarded": {"watch": 4, "viewer": "skip"}}})", {"shown", "closed skip"}, {"shown", "closed skip"}},
        {R"({"AdMob": {"rewarded": {"watch": 4, "viewer": "close"}}})", {"shown", "closed close"}, {"shown", "closed close"}},
        {R"({"AdMob": {"rewarded": {"show": "fail"}}})", {"failed: The ad failed to show"}, {"failed: The ad failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        make(c.behaviour);
        auto heard = std::make_shared<Heard>();
        core->show(Network::AdMob, Format::Rewarded, "unit", std::nullopt, hooksFor(heard));
        seconds(5);
        EXPECT_EQ(heard->all(), c.at5s);
        seconds(2);
        EXPECT_EQ(heard->all(), c.at7s);
        // However the show ended, by failure too, the screen has to be free again.
        EXPECT_FALSE(core->screen().fullScreen());
    }
}

TEST_F(SandboxCoreTest, AViewerCommandTakesThePlaceOfTheFile) {
    make(R"({"AdMob": {"interstitial": {"watch": 4}}})");
    std::string error;
    // With nothing on screen a command is turned down and says why, instead of being kept for the
    // next ad.
    EXPECT_FALSE(core->act(SandboxCore::Action::Complete, error));
    EXPECT_EQ(error, "no full-screen ad is on screen");

    auto heard = std::make_shared<Heard>();
    core->show(Network::AdMob, Format::Interstitial, "unit", std::nullopt, hooksFor(heard, false));
    // One second into a watch of four, so the click and the skip arrive while the file's own
    // viewer still has its ending to come.
    seconds(1);
    ASSERT_TRUE(core->screen().fullScreen());
    EXPECT_TRUE(core->act(SandboxCore::Action::Click, error));
    EXPECT_TRUE(core->act(SandboxCore::Action::Skip, error));
    // Runs well past the 4 s watch. If the skip had not cancelled the file's viewer, a second
    // close would turn up in the list.
    seconds(10);
    EXPECT_EQ(heard->all(), (std::vector<std::string>{"shown", "clicked", "closed skip"}));
    // The skip has already closed the ad, so a further close finds nothing to act on.
    EXPECT_FALSE(core->act(SandboxCore::Action::Close, error));
}

TEST_F(SandboxCoreTest, APersonAtTheWindowClosesTheAdThemselves) {
    make(R"({"AdMob": {"rewarded": {"watch": 2}}})", SandboxCore::Viewers::Person);
    auto heard = std::make_shared<Heard>();
    core->show(Network::AdMob, Format::Rewarded, "unit", std::nullopt, hooksFor(heard));
    seconds(1);
    auto view = core->screen().fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->secondsLeft(core->scheduler().now()), 2);
    EXPECT_EQ(view->closeButton(core->scheduler().now()), Viewer::Skip);
    seconds(10);   // watched: the reward comes by itself, and the ad waits for the close button
    EXPECT_EQ(heard->all(), (std::vector<std::string>{"shown", "reward"}));
    view = core->screen().fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->closeButton(core->scheduler().now()), Viewer::Complete);
    std::string error;
    EXPECT_TRUE(core->act(SandboxCore::Action::Complete, error));
    // Read with no advance after the command, so the close has to be delivered before act returns.
    // The reward given earlier is not repeated.
    EXPECT_EQ(heard->all(), (std::vector<std::string>{"shown", "reward", "closed complete"}));
}

TEST(FullScreenView, TheCloseButton) {
    struct Case {
        Format format;
        double elapsed;
        bool rewardReported;
        std::optional<Viewer> button;
    };
    // Rows sit on both sides of each limit: 1.9 and 2.0 for the interstitial's first button, 4.9
    // and 5.0 for a watch of 5. An empty button means the ad cannot be closed yet. A reported
    // reward gives Complete even at 1.0, long before the watch is over.
    const Case cases[] = {
        {Format::Interstitial, 1.9, false, std::nullopt},   // an interstitial closes after 2 s
        {Format::Interstitial, 2.0, false, Viewer::Skip},
        {Format::Interstitial, 5.0, false, Viewer::Complete},
        {Format::Rewarded, 0.0, false, Viewer::Skip},          // "skip" until the reward time has passed
        {Format::Rewarded, 4.9, false, Viewer::Skip},
        {Format::Rewarded, 5.0, false, Viewer::Complete},
        {Format::Rewarded, 1.0, true, Viewer::Complete},
        {Format::AppOpen, 0.0, false, Viewer::Complete},
    };
    for (const Case& c : cases) {
        FullScreenView v;
        v.format = c.format;
        // A start other than zero, so code that took the clock's time for the elapsed time would
        // fail: 1.9 s elapsed is asked for as 11.9.
        v.shownAt = 10;
        v.watch = 5;
        v.rewardReported = c.rewardReported;
        EXPECT_EQ(v.closeButton(10 + c.elapsed), c.button) << adsandbox::name(c.format) << " at " << c.elapsed;
    }
}

TEST_F(SandboxCoreTest, OneFullScreenAdAtATime) {
    make("{}");
    auto first = std::make_shared<Heard>(), second = std::make_shared<Heard>();
    core->show(Network::AdMob, Format::Interstitial, "a", std::nullopt, hooksFor(first, false));
    // A different network and format, yet still turned down: the screen is shared by all of them.
    core->show(Network::Unity, Format::Rewarded, "b", std::nullopt, hooksFor(second, false));
    // Both reasons to fail apply, the busy screen and the refusal passed in; the expected message
    // shows that the refusal wins.
    core->show(Network::Unity, Format::Rewarded, "c", std::string("Placement c is not ready"), hooksFor(second, false));
    seconds(1);
    EXPECT_EQ(first->all(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(second->all(), (std::vector<std::string>{"failed: Another ad is already showing",
                                                      "failed: Placement c is not ready"}));
}

TEST_F(SandboxCoreTest, AStageMarkedToBeDuplicatedComesTwiceTheNextTimeOnly) {
    make(R"({"AdMob": {"rewarded": {"latency": 0}}})");
    // The mark is used up by the next Loaded. The first load is heard twice and the second once,
    // which makes 3, and the trace shows the doubled stage too while "load" itself stays single.
    core->duplicateNext(Stage::Loaded);
    int heard = 0;
    for (int i = 0; i < 2; ++i) {
        core->load(Network::AdMob, Format::Rewarded, "unit", std::nullopt, [&](const LoadResult&) { ++heard; });
        seconds(kFrame);
    }
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(took(), (std::vector<std::string>{"load", "loaded", "loaded", "load", "loaded"}));
}

}  // namespace
