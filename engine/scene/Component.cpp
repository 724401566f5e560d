/*
 * Forwards a component's requests to its world and object, and tells the world when the enabled
 * flag flips. The object and world pointers are filled in by GameObject::attach, so none of this
 * may be called from a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return *world_; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The world's records are updated before the callback, which may itself look things up or
    // toggle components.
    world().liveChanged(this);
    world().structureChanged();
    if (isVolume() && serial_) world().volumesChanged(*object_);
    if (on)
        world().deliverEnable(this);
    else
        world().deliverDisable(this);
}

void Component::invoke(std::string_view method, float delay) { world().invoke(this, method, delay); }

void Component::cancelInvoke(std::string_view method) { world().cancelInvoke(this, method); }

bool Component::isInvoking(std::string_view method) const { return world().isInvoking(this, method); }

}  // namespace eng
