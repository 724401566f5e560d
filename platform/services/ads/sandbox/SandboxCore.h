#pragma once
// What the three sandbox networks share: the behaviour file, the sandbox thread and clock, the
// screen, reachability, the trace of every ad, and the two things every network does the same
// way: a load (it takes its latency, then fills or not) and a full-screen show (it opens, the
// viewer watches, completes, skips, closes or clicks, and it closes).
//
// The networks call load() and show() from the main thread; what follows is reported on the
// sandbox thread. Every stage is reported to the observer (the headless driver's trace); a stage
// marked with duplicateNext() is raised twice the next time it comes, as real networks sometimes
// do.
//
// The viewer: Scripted follows the behaviour file ("viewer" after "watch" seconds) unless act()
// says otherwise first; Person is someone at the window, who acts through act() alone (the
// desktop's close button), while the reward of a "before_close" ad comes by itself once it has
// been watched.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/services/ads/sandbox/AdTraceEvent.h"
#include "platform/services/ads/sandbox/SandboxBehaviour.h"
#include "platform/services/ads/sandbox/SandboxScheduler.h"
#include "platform/services/ads/sandbox/SandboxScreen.h"

namespace adsandbox {

// How a load ended.
struct LoadResult {
    enum class Kind { Filled, NoFill, Offline, Refused };
    Kind kind = Kind::Filled;
    std::string message;   // why it did not fill
    bool filled() const { return kind == Kind::Filled; }
};

// Why a full-screen ad did not open.
struct ShowFailure {
    enum class Kind { Refused, Busy, Failed };   // the network's reason; another ad on screen; "show": "fail"
    Kind kind = Kind::Failed;
    std::string message;
};

// What a full-screen show tells its network, each on the sandbox thread.
struct ShowHooks {
    std::function<void()> shown;
    std::function<void(const ShowFailure& why)> failed;
    std::function<void()> reward;     // empty: the network reports no reward (Unity)
    std::function<void()> clicked;
    std::function<void(Viewer ending)> closed;
};

class SandboxCore {
public:
    enum class Viewers { Scripted, Person };
    // How long an ad takes to open (or to fail to).
    static constexpr double kOpenSeconds = 0.1;
    // How long a watched ad's end card stays before it closes by itself ("before_close" rewards).
    static constexpr double kEndCardSeconds = 1.0;

    SandboxCore(SandboxBehaviour behaviour, SandboxScheduler::Clock clock, Viewers viewers);
    ~SandboxCore();

    const SandboxBehaviour& behaviour() const { return behaviour_; }
    const FormatBehaviour& format(Network n, Format f) const { return behaviour_.network(n).format(f); }
    SandboxScheduler& scheduler() { return scheduler_; }
    SandboxScreen& screen() { return screen_; }

    // Whether the internet is reachable; asked on the main thread when a load starts.
    void setReachability(std::function<bool()> online) { online_ = std::move(online); }
    void setObserver(std::function<void(const AdTraceEvent&)> observer);
    void duplicateNext(Stage stage);

    // Reports a stage now and, for a stage the sandbox raises, runs `fire`: once, or twice when the
    // stage was marked to be duplicated. Any thread.
    void report(Network n, Format f, Stage stage, const std::string& unit, const std::function<void()>& fire = {});

    // A load the game asks for now (main thread). `refusal` is the network's own reason to fail it
    // (a malformed id, not initialised): it fails with that. Otherwise it fails offline, or fills
    // by the behaviour file. Either way `done` runs on the sandbox thread after the latency.
    void load(Network n, Format f, const std::string& unit, std::optional<std::string> refusal,
              std::function<void(const LoadResult&)> done);

    // A full-screen show the game asks for now (main thread); `refusal` as for load(). Fails when
    // another full-screen ad is on screen or opening, or when the file says "show": "fail".
    void show(Network n, Format f, const std::string& unit, std::optional<std::string> refusal, ShowHooks hooks);

    // The viewer of the full-screen ad on screen acts now (main thread). False, with `error`, when
    // there is no full-screen ad on screen.
    enum class Action { Complete, Skip, Close, Click };
    bool act(Action action, std::string& error);
    // "complete", "skip", "close", "click", as scripts and replays write them; and back.
    static const char* actionName(Action action);
    static std::optional<Action> actionNamed(const std::string& name);

    void stop() { scheduler_.stop(); }

private:
    struct Show;
    bool drawFill(Network n, Format f);
    void open(const std::shared_ptr<Show>& s);
    void perform(const std::shared_ptr<Show>& s, Action action);
    void close(const std::shared_ptr<Show>& s, Viewer ending);

    const SandboxBehaviour behaviour_;
    const Viewers viewers_;
    SandboxScreen screen_;
    std::function<bool()> online_;
    mutable std::mutex mutex_;
    std::function<void(const AdTraceEvent&)> observer_;
    std::multiset<Stage> duplicates_;
    std::array<std::array<size_t, 4>, 3> fillTurn_{};   // loads drawn so far, by network and format
    std::shared_ptr<Show> current_;                      // the full-screen show opening or on screen
    long shows_ = 0;
    SandboxScheduler scheduler_;   // last: its thread stops before the rest goes
};

}  // namespace adsandbox
