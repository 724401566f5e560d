#pragma once
// The "TAP TO LEAP" hint over the first count-down (the play scene's "InitHomes"). Once the run has
// begun it fades out, every picture and label below it, over FadeSeconds of real time. Real time,
// because the first reward offer slows the game to 0.15 just after the start: a hint timed in game
// time would stand over the play area for seconds and then vanish at once. GameManager still
// removes the object 3 s of game time after the count-down; by then it is long invisible.
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class TapHint : public eng::Component {
public:
    float FadeSeconds = 0.8f;

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<TapHint>& t);

private:
    struct Part {
        eng::ComponentRef tinted;
        float alpha;   // as the scene set it
    };
    void collect(eng::GameObject& o);

    std::vector<Part> parts_;
    float fading_ = -1;   // real seconds since the run began; below 0 before
    bool done_ = false;
};
