#pragma once
// Holds a background layer near the camera's height, sinking slowly in proportion to its place
// among its siblings, so nearer layers drift down faster as the climb goes on.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class ParallaxBG : public eng::Component {
public:
    void start() override;
    void lateUpdate() override;
    static void reflect(eng::TypeBuilder<ParallaxBG>& t);

private:
    eng::ObjectRef Cam;
    float ParallaxEffect = 0;
};
