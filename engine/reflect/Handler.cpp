/*
 * Finds the object, component and method afresh at each call, so whichever is missing is logged
 * instead of being called through a stale pointer.
 */
#include "engine/reflect/Handler.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

bool Handler::call() const {
    GameObject* obj = target.get();
    if (!obj) {
        Log::error("handler " + component + "." + method + ": its object is gone");
        return false;
    }
    const ComponentType* type = TypeRegistry::instance().find(component);
    Component* c = type ? obj->getComponent(*type) : nullptr;
    // The search starts at the type the component itself reports, then goes through its bases.
    const MethodInfo* m = c ? c->type().method(method) : nullptr;
    if (!m) {
        Log::error("handler " + obj->path() + ": no " + component + "." + method);
        return false;
    }
    m->call(c, arg);
    return true;
}

}  // namespace eng
