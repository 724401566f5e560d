#pragma once
// A marker component some scene objects carry; it has no behaviour of its own.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

class SoundController : public eng::Component {
public:
    static void reflect(eng::TypeBuilder<SoundController>&) {}
};
