#pragma once
// The world's timers, all in game time (a time scale of 0 stops them), run in the frame's timer
// stage in this order:
//   1. delayed calls by method name that are due, in due order (same time: scheduling order),
//      each only if its component still exists. Calls scheduled while they run wait for their own
//      time; a zero delay runs in the same stage. At most kMaxCallsPerFrame run a frame, so that a
//      loop of zero-delay calls is reported instead of hanging; the rest wait a frame.
//   2. removals after a delay that are due (an object already gone is skipped).
//   3. waiting routines, each advanced as far as game time allows; a routine whose component has
//      been removed is dropped without running another step.
// Targets are held as handles, never as pointers. The World owns one and forwards its delayed
// calls, routines and delayed removals here.
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"

namespace eng {

class World;
class Component;
class GameObject;
struct MethodInfo;

class Scheduler {
public:
    static constexpr int kMaxCallsPerFrame = 10000;

    // Room from the start for the timers a busy run keeps at once, so that none grows in a frame.
    static constexpr size_t kKept = 256;
    explicit Scheduler(World& world) : world_(world) {
        calls_.reserve(kKept);
        removals_.reserve(kKept);
        routines_.reserve(kKept / 4);
        Routine::stockPool(16);
    }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules `method` of `target` after `delay` seconds (a negative delay is 0). An unknown
    // method is reported and nothing is scheduled.
    bool invoke(Component* target, std::string_view method, float delay);
    // An empty `method` means every delayed call of the target.
    void cancelInvoke(const Component* target, std::string_view method);
    bool isInvoking(const Component* target, std::string_view method) const;

    void removeLater(const GameObject* obj, float delay);

    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(const Component* owner);

    // The frame's timer stage.
    void run();
    // After a scene's objects are freed: forgets the calls and removals whose target went with it.
    void forgetFreed();

private:
    struct Call {
        double due;
        long seq;
        Handle target;
        // Looked up when the call is made: a type's registered methods stay where they are, and
        // a call holds no copy of the name.
        const MethodInfo* method;
    };
    struct Removal {
        double due;
        Handle object;
    };
    struct RunningRoutine {
        Handle owner;
        Routine routine;
        size_t next = 0;
        double resumeAt = 0;
    };

    double now() const;
    void runCalls();
    void runRemovals();
    void runRoutines();

    World& world_;
    std::vector<Call> calls_;   // kept sorted by (due, seq)
    long nextSeq_ = 0;
    std::vector<Removal> removals_;
    std::vector<RunningRoutine> routines_;
};

}  // namespace eng
