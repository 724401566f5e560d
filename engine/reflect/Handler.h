#pragma once
// A bound handler, as buttons hold them: a method of a component on some object, with an optional
// int or text argument. Content names it by object path, component type and method name.
#include <string>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Refs.h"

namespace eng {

struct Handler {
    ObjectRef target;
    std::string component;   // type name
    std::string method;
    MethodArg arg;

    // Calls it; returns false (after logging why) when the target, component or method is gone.
    bool call() const;
};

}  // namespace eng
