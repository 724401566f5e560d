#pragma once
// A waiting routine: a list of steps, each an optional wait (game time, so slow motion stretches
// it) followed by an action. The world's Scheduler advances it in the frame's timer stage and
// drops it when its component is removed.
#include <functional>
#include <vector>

#include "engine/memory/BlockPool.h"

namespace eng {

class Routine {
public:
    static constexpr size_t kStepsKept = 32;   // the longest routine of the game has 23 steps
    Routine() { steps_.reserve(kStepsKept); }
    // Blocks for `routines` routines' steps put in the pool ahead (routines start in frames).
    static void stockPool(int routines) { BlockPool::stock(kStepsKept * sizeof(Step), routines); }

    Routine& wait(float seconds) {
        steps_.push_back({seconds, nullptr});
        return *this;
    }
    Routine& then(std::function<void()> action) {
        steps_.push_back({0, std::move(action)});
        return *this;
    }
    bool empty() const { return steps_.empty(); }

private:
    friend class Scheduler;
    struct Step {
        float wait;
        std::function<void()> action;
    };
    std::vector<Step, PoolAllocator<Step>> steps_;   // routines start in frames, all through a run
};

}  // namespace eng
