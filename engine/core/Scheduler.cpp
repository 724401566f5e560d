/*
 * Keeps pending calls, removals and routines in three lists and works off what is due when run is
 * called. Entries hold handles that are resolved again just before use, since the target may be
 * gone by then. The code called from here can add to these lists or cancel from them, so each loop
 * takes what it needs out of its list before calling out and keeps no reference into the list
 * across the call.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {
// Game time is a sum of float frame lengths; a timer due at exactly "now" must not slip a frame.
constexpr double kDueTolerance = 1e-9;
}  // namespace

double Scheduler::now() const { return world_.time().time(); }

bool Scheduler::invoke(Component* target, std::string_view method, float delay) {
    if (!ENG_ASSERT(target, "a delayed call needs a component to call")) return false;
    const MethodInfo* m = target->type().method(method);
    if (!m) {
        Log::error("delayed call: " + target->type().name + " has no method \"" + std::string(method) + "\" (on " +
                   target->gameObject().path() + ")");
        return false;
    }
    Call call{now() + std::max(0.0f, delay), nextSeq_++, target->handle(), m};
    // Finds the place that keeps the list sorted. With calls due at 2.0 and 3.0 waiting, a new one
    // due at 2.0 has the higher seq and lands between them.
    auto pos = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    calls_.insert(pos, std::move(call));
    return true;
}

void Scheduler::cancelInvoke(const Component* target, std::string_view method) {
    if (!ENG_ASSERT(target, "cancelling delayed calls needs a component")) return;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& c) {
                                    return c.target == target->handle() && (method.empty() || c.method->name == method);
                                }),
                 calls_.end());
}

bool Scheduler::isInvoking(const Component* target, std::string_view method) const {
    if (!ENG_ASSERT(target, "asking for delayed calls needs a component")) return false;
    for (const Call& c : calls_)
        if (c.target == target->handle() && (method.empty() || c.method->name == method)) return true;
    return false;
}

// Removals stay unsorted, as runRemovals looks at the whole list. obj must not be null, because
// its handle is read at once.
void Scheduler::removeLater(const GameObject* obj, float delay) { removals_.push_back({now() + delay, obj->handle()}); }

void Scheduler::startRoutine(Component* owner, Routine routine) {
    if (!ENG_ASSERT(owner, "a routine needs a component that owns it")) return;
    if (routine.empty()) return;
    // The first step is due at once, so a routine started by a delayed call or by another
    // routine's action begins in the same timer stage.
    routines_.push_back({owner->handle(), std::move(routine), 0, now()});
}

void Scheduler::stopRoutines(const Component* owner) {
    if (!ENG_ASSERT(owner, "stopping routines needs the component that owns them")) return;
    // Only blanks the owner, because an action may call this while runRoutines walks the list by
    // index; the sweep at the end of that walk erases the entry.
    for (auto& r : routines_)
        if (r.owner == owner->handle()) r.owner = Handle{};
}

void Scheduler::run() {
    // Calls go first, so an object whose removal falls due in this frame still gets its due calls.
    runCalls();
    runRemovals();
    runRoutines();
}

void Scheduler::runCalls() {
    int ran = 0;
    while (!calls_.empty() && calls_.front().due <= now() + kDueTolerance) {
        // Counted before the target is resolved, so calls to vanished components use up the limit
        // too. The call that exceeds it is still in the list and comes first next frame.
        if (++ran > kMaxCallsPerFrame) {
            Log::error("delayed calls: more than " + std::to_string(kMaxCallsPerFrame) + " fell due in one frame (\"" +
                       calls_.front().method->name + "\"); the rest wait a frame");
            break;
        }
        // Taken out before it runs, since the method may schedule or cancel calls and so move the
        // list's elements.
        Call call = std::move(calls_.front());
        calls_.erase(calls_.begin());
        Component* c = world_.resolveComponent(call.target);
        if (!c || c->removed()) continue;
        call.method->call(c, MethodArg{});
    }
}

void Scheduler::runRemovals() {
    for (size_t i = 0; i < removals_.size();) {
        if (removals_[i].due <= now() + kDueTolerance) {
            Handle h = removals_[i].object;
            // i stays put after an erase, because the next entry has moved into its place.
            removals_.erase(removals_.begin() + static_cast<long>(i));
            world_.destroy(world_.resolve(h));
        } else {
            ++i;
        }
    }
}

void Scheduler::runRoutines() {
    // By index: an action may start more routines, which grows the list while we walk it.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Component* c = world_.resolveComponent(routines_[i].owner);
        if (!c || c->removed()) {
            routines_[i].owner = Handle{};
            continue;
        }
        while (routines_[i].next < routines_[i].routine.steps_.size() &&
               routines_[i].resumeAt <= now() + kDueTolerance) {
            // The step is copied and next moved on before the action runs: an action that starts a
            // routine can reallocate the list, and a reference into it would dangle.
            auto step = routines_[i].routine.steps_[routines_[i].next++];
            if (step.action) {
                step.action();
            } else {
                // A wait counts from the frame that reaches it: at time 10 a wait of 0.5 sets
                // 10.5, which ends the loop until then, while a wait of 0 lets the next step run
                // at once.
                routines_[i].resumeAt = now() + step.wait;
            }
        }
        // A wait in last place must also pass before the routine counts as finished.
        if (routines_[i].next >= routines_[i].routine.steps_.size() && routines_[i].resumeAt <= now() + kDueTolerance)
            routines_[i].owner = Handle{};
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& r) { return r.owner.empty(); }),
                    routines_.end());
}

// Routines need no sweep here, as runRoutines drops those whose owner no longer resolves.
void Scheduler::forgetFreed() {
    removals_.erase(std::remove_if(removals_.begin(), removals_.end(),
                                   [this](const Removal& r) { return !world_.resolve(r.object); }),
                    removals_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [this](const Call& c) { return !world_.resolveComponent(c.target); }),
                 calls_.end());
}

}  // namespace eng
