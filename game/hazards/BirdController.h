#pragma once
// A bird: waits above until the climber comes within 3.75 units beneath it, then rides 3.75 above
// the climber for 80 to 249 frames and dives (its own animation, started here), and goes 3 s of
// game time after the dive starts. One bird at a time: a newer one removes itself at once.
// Template layout: child 0 the body, with the "Bird" trigger as its child; child 1 the hit effect,
// hidden; an Animator on the bird's own object, switched off, whose clip is the dive.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class BirdController : public eng::Component {
public:
    static inline eng::Ref<BirdController> Instance;

    // Struck: the body gives way to the hit effect, and the hit is heard.
    void DestoyBirdHere();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void reflect(eng::TypeBuilder<BirdController>& t);

private:
    eng::ObjectRef Player;
    int RandomFollowWait = 100;
};
