#pragma once
// What to do once an ad request ends: one method, with no argument and no result, of one component.
// The component is held by a weak handle, so a continuation whose object has gone (its scene was
// unloaded while the ad ran) simply does nothing; it never reaches freed memory.
#include <functional>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class AdContinuation {
public:
    AdContinuation() = default;

    template <class T>
    AdContinuation(T* target, void (T::*method)())
        : target_(target), call_(target ? Call([method](eng::Component* c) { (static_cast<T*>(c)->*method)(); })
                                        : Call()) {
        static_assert(std::is_base_of_v<eng::Component, T>, "a continuation's target is a component");
    }

    // An action bound to no method of its own component, for work that must outlive the component
    // that asked (a reward still counts once the offer's panel has removed itself), but never
    // `keeper`, the component whose life it shares: like a method's, it does nothing once that is gone.
    AdContinuation(eng::Component* keeper, std::function<void()> action)
        : target_(keeper),
          call_(keeper && action ? Call([a = std::move(action)](eng::Component*) { a(); }) : Call()) {}

    // Nothing was handed in.
    bool empty() const { return !call_; }

    // Runs the method if its component is still alive and not being removed; returns whether it ran.
    bool Run() const {
        if (!call_) return false;
        eng::Component* c = target_.getComponent();
        if (!c || c->removed()) return false;
        call_(c);
        return true;
    }

private:
    using Call = std::function<void(eng::Component*)>;
    eng::ComponentRef target_;
    Call call_;
};
