#pragma once
// An event of an ad network's library: the game subscribes handlers, the library raises it. A
// library raises its events on a thread of its own, so subscribing and raising may happen on
// different threads at once: the handlers are copied under a lock and called outside it, so a
// handler may subscribe more handlers without a deadlock (they hear the next raise, not this one).
// A handler that the game subscribes only posts work to the main thread (see MainThreadRelay.h).
#include <functional>
#include <mutex>
#include <vector>

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void Raise(Args... args) const {
        std::vector<Handler> now;
        {
            std::lock_guard lock(mutex_);
            now = handlers_;
        }
        for (const Handler& h : now) h(args...);
    }

    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};
