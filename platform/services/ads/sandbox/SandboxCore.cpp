/*
 * Simulates ad loads and full-screen shows. A request reports its stage on the caller's thread,
 * settles its outcome there and queues the result on the scheduler. An accepted show passes
 * through show(), open(), perform() and close() as one shared Show record. mutex_ guards its
 * flags, current_, the fill counters and the duplicate marks, and is released before report() runs
 * the observer and the hooks, so these may call back in. current_ is claimed in show() and given
 * up in close(), which keeps full-screen ads to one at a time.
 */
#include "platform/services/ads/sandbox/SandboxCore.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace adsandbox {

// One show's record, kept alive by the tasks that capture it even after current_ lets go. The
// fields above the flags are set before the first task is queued, so later steps read them without
// the lock.
struct SandboxCore::Show {
    long id = 0;
    Network network = Network::AdMob;
    Format format = Format::Interstitial;
    std::string unit;
    ShowHooks hooks;
    // Under the core's lock:
    bool open = false;
    bool closed = false;
    bool rewardReported = false;
    bool ending = false;
    bool planned = true;   // the behaviour file's viewer still decides how it ends
    double shownAt = 0;
};

namespace {
SandboxCore::Action actionOf(Viewer v) {
    switch (v) {
        case Viewer::Complete: return SandboxCore::Action::Complete;
        case Viewer::Skip: return SandboxCore::Action::Skip;
        case Viewer::Close: return SandboxCore::Action::Close;
    }
    return SandboxCore::Action::Complete;
}
}  // namespace

SandboxCore::SandboxCore(SandboxBehaviour behaviour, SandboxScheduler::Clock clock, Viewers viewers)
    : behaviour_(std::move(behaviour)), viewers_(viewers), scheduler_(clock) {}

// Queued tasks hold a bare this pointer, so the thread is joined here before the members go.
SandboxCore::~SandboxCore() { stop(); }

void SandboxCore::setObserver(std::function<void(const AdTraceEvent&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void SandboxCore::duplicateNext(Stage stage) {
    std::lock_guard lock(mutex_);
    // A multiset, so marking a stage twice doubles its next two occurrences.
    duplicates_.insert(stage);
}

void SandboxCore::report(Network n, Format f, Stage stage, const std::string& unit, const std::function<void()>& fire) {
    std::function<void(const AdTraceEvent&)> observer;
    bool twice = false;
    {
        std::lock_guard lock(mutex_);
        // Copied so that it can be called unlocked; an observer replaced meanwhile may still
        // receive this event.
        observer = observer_;
        if (isRaised(stage))
            if (auto it = duplicates_.find(stage); it != duplicates_.end()) {
                duplicates_.erase(it);
                twice = true;
            }
    }
    const AdTraceEvent event{n, f, stage, unit};
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        if (observer) observer(event);
        if (fire) fire();
    }
}

bool SandboxCore::drawFill(Network n, Format f) {
    const std::vector<double>& fill = format(n, f).fill;
    size_t turn;
    {
        std::lock_guard lock(mutex_);
        // load() does not come here for a refused or offline load, so those use up no turn.
        turn = fillTurn_[static_cast<size_t>(n)][static_cast<size_t>(f)]++;
    }
    // The last entry serves for all later loads. With fill {1, 0, 0.5} the first load fills, the
    // second does not, and from the third on about half do. The list must not be empty, or size()
    // - 1 would wrap round.
    const double chance = fill[std::min(turn, fill.size() - 1)];
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    // The game's own generator, on the main thread, so a seed gives the same fills every run.
    return eng::Random::global().range(0.0f, 1.0f) < chance;
}

void SandboxCore::load(Network n, Format f, const std::string& unit, std::optional<std::string> refusal,
                       std::function<void(const LoadResult&)> done) {
    report(n, f, Stage::Load, unit);
    LoadResult result;
    if (refusal)
        result = {LoadResult::Kind::Refused, *refusal};
    else if (online_ && !online_())
        result = {LoadResult::Kind::Offline, "Network error: the internet is not reachable"};
    else if (!drawFill(n, f))
        result = {LoadResult::Kind::NoFill, format(n, f).error};
    // The result is settled by now and just its delivery waits, so losing the connection during
    // the latency changes nothing.
    scheduler_.after(format(n, f).latency, [this, n, f, unit, result, done = std::move(done)] {
        report(n, f, result.filled() ? Stage::Loaded : Stage::LoadFailed, unit, [&] {
            if (done) done(result);
        });
    });
}

void SandboxCore::show(Network n, Format f, const std::string& unit, std::optional<std::string> refusal,
                       ShowHooks hooks) {
    report(n, f, Stage::Show, unit);
    auto s = std::make_shared<Show>();
    s->network = n;
    s->format = f;
    s->unit = unit;
    s->hooks = std::move(hooks);
    std::optional<ShowFailure> failure;
    {
        // current_ is taken here rather than in open(), so a show requested 0.05 s after another,
        // while the first is still opening, is already Busy. A refusal is reported ahead of Busy.
        std::lock_guard lock(mutex_);
        s->id = ++shows_;
        if (refusal)
            failure = ShowFailure{ShowFailure::Kind::Refused, *refusal};
        else if (current_)
            failure = ShowFailure{ShowFailure::Kind::Busy, "Another ad is already showing"};
        else if (!format(n, f).showOk)
            failure = ShowFailure{ShowFailure::Kind::Failed, "The ad failed to show"};
        else
            current_ = s;
    }
    scheduler_.after(kOpenSeconds, [this, s, failure] {
        if (!failure) {
            open(s);
            return;
        }
        report(s->network, s->format, Stage::ShowFailed, s->unit, [&] {
            if (s->hooks.failed) s->hooks.failed(*failure);
        });
    });
}

void SandboxCore::open(const std::shared_ptr<Show>& s) {
    const FormatBehaviour& b = format(s->network, s->format);
    {
        // The screen gets the ad before Shown is reported, so a hook that looks at the screen
        // finds it there.
        std::lock_guard lock(mutex_);
        s->open = true;
        s->shownAt = scheduler_.now();
        FullScreenView view;
        view.show = s->id;
        view.network = s->network;
        view.format = s->format;
        view.unit = s->unit;
        view.shownAt = s->shownAt;
        view.watch = b.watch;
        screen_.putFullScreen(view);
    }
    report(s->network, s->format, Stage::Shown, s->unit, [&] {
        if (s->hooks.shown) s->hooks.shown();
    });
    if (viewers_ == Viewers::Scripted) {
        const Action planned = actionOf(b.viewer);
        scheduler_.after(b.watch, [this, s, planned] {
            {
                // A queued task cannot be taken back, so an ending that act() has replaced is
                // dropped here.
                std::lock_guard lock(mutex_);
                if (!s->planned) return;
            }
            perform(s, planned);
        });
    } else if (s->hooks.reward && b.reward == RewardTiming::BeforeClose) {
        // Someone at the window: the reward comes once the ad has been watched, and the close
        // button then closes it.
        scheduler_.after(b.watch, [this, s] {
            {
                std::lock_guard lock(mutex_);
                if (!s->open || s->closed || s->rewardReported) return;
                s->rewardReported = true;
                screen_.updateFullScreen(s->id, true, false);
            }
            report(s->network, s->format, Stage::Reward, s->unit, s->hooks.reward);
        });
    }
}

void SandboxCore::perform(const std::shared_ptr<Show>& s, Action action) {
    switch (action) {
        case Action::Click: {
            {
                std::lock_guard lock(mutex_);
                if (!s->open || s->closed) return;
            }
            report(s->network, s->format, Stage::Clicked, s->unit, s->hooks.clicked);
            return;
        }
        case Action::Skip: close(s, Viewer::Skip); return;
        case Action::Close: close(s, Viewer::Close); return;
        case Action::Complete: break;
    }
    // Watched to the end: the reward (where the network reports one) comes first; "before_close"
    // leaves the end card up for a moment, "at_close" closes at once, "after_close" reports the
    // reward only once the ad has closed.
    bool rewardNow = false, endCard = false, rewardLate = false;
    {
        std::lock_guard lock(mutex_);
        if (!s->open || s->closed) return;
        // Passed over when the network reports no reward, when it has been given, or when the end
        // card is already up; a second Complete then closes the ad straight away.
        if (!s->ending && s->hooks.reward && !s->rewardReported) {
            const RewardTiming timing = format(s->network, s->format).reward;
            s->rewardReported = true;
            rewardLate = timing == RewardTiming::AfterClose;
            rewardNow = !rewardLate;
            // With a watch of 5 s and "before_close", an ad opened at 0.1 whose viewer completes
            // it gives its reward at 5.1 and closes at 6.1; the other timings close it at 5.1.
            endCard = s->ending = timing == RewardTiming::BeforeClose;
            screen_.updateFullScreen(s->id, true, endCard);
        }
    }
    if (rewardNow) report(s->network, s->format, Stage::Reward, s->unit, s->hooks.reward);
    if (endCard) {
        scheduler_.after(kEndCardSeconds, [this, s] { close(s, Viewer::Complete); });
        return;
    }
    close(s, Viewer::Complete);
    if (rewardLate) report(s->network, s->format, Stage::Reward, s->unit, s->hooks.reward);
}

void SandboxCore::close(const std::shared_ptr<Show>& s, Viewer ending) {
    {
        std::lock_guard lock(mutex_);
        // Several paths can lead here for one show, such as the end card's timer and the close
        // button; the first sets closed and the others return without reporting.
        if (!s->open || s->closed) return;
        s->closed = true;
        screen_.removeFullScreen(s->id);
        // Given up before the closed hook runs, so the hook can start another show without getting
        // Busy.
        if (current_ == s) current_.reset();
    }
    report(s->network, s->format, Stage::Closed, s->unit, [&] {
        if (s->hooks.closed) s->hooks.closed(ending);
    });
}

bool SandboxCore::act(Action action, std::string& error) {
    std::shared_ptr<Show> s;
    {
        std::lock_guard lock(mutex_);
        if (!current_ || !current_->open || current_->closed) {
            error = "no full-screen ad is on screen";
            return false;
        }
        s = current_;
        // Cleared before the action is queued, so a scripted ending due at the same time gives
        // way. A click leaves the plan in place.
        if (action != Action::Click) s->planned = false;
    }
    scheduler_.after(0, [this, s, action] { perform(s, action); });
    // On the Frames clock the action and its hooks have run when this returns; on the Real clock
    // settle() does nothing and they run on their own shortly after.
    scheduler_.settle();
    return true;
}

namespace {
// In the order of Action's enumerators, because both lookups below convert between position and
// value.
constexpr const char* kActionNames[] = {"complete", "skip", "close", "click"};
}

const char* SandboxCore::actionName(Action action) { return kActionNames[static_cast<int>(action)]; }

std::optional<SandboxCore::Action> SandboxCore::actionNamed(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kActionNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

}  // namespace adsandbox
