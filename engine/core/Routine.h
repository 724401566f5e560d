#pragma once
// A waiting routine: a list of steps, each an optional wait (game time, so slow motion stretches
// it) followed by an action. The world's Scheduler advances it in the frame's timer stage and
// drops it when its component is removed.
#include <functional>
#include <vector>

namespace eng {

class Routine {
public:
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
    std::vector<Step> steps_;
};

}  // namespace eng
