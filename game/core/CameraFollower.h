#pragma once
// Keeps the camera on the climber; after a fall it watches 64 frames more, then freezes and asks
// the in-run screens for the revive offer, once per fall.
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class CameraFollower : public eng::Component {
public:
    eng::ObjectRef ObjToFollow;
    bool LoopOnce = false;

    void onContentLoaded() override;
    void lateUpdate() override;
    static void reflect(eng::TypeBuilder<CameraFollower>& t);

private:
    float Speed = 500;
    eng::Vec3 Offset{0, 1.2f, -10};
    int FollowInt = 0;
};
