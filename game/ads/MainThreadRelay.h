#pragma once
// How an ad adapter hears its network's library. The library calls back on its own thread; the
// relay turns each call into a task on the engine's main-thread queue, which runs at the start of
// the next frame. The task holds the adapter by a weak handle, so a result that arrives after the
// adapter has gone does nothing. Arguments are copied into the task.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

template <class T>
class MainThreadRelay {
public:
    explicit MainThreadRelay(T* adapter) : queue_(&adapter->world().mainThread()), adapter_(adapter) {}

    // A handler for the library: calls `body(adapter, args...)` on the main thread.
    template <class... Args, class Body>
    std::function<void(Args...)> To(Body body) const {
        eng::MainThreadQueue* queue = queue_;
        eng::Ref<T> adapter = adapter_;
        return [queue, adapter, body](Args... args) {
            queue->post([adapter, body, saved = std::make_tuple(std::decay_t<Args>(args)...)]() {
                T* live = adapter.get();
                if (!live || live->removed()) return;
                std::apply([&](const auto&... a) { body(*live, a...); }, saved);
            });
        };
    }

private:
    eng::MainThreadQueue* queue_;
    eng::Ref<T> adapter_;
};
