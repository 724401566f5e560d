#pragma once
// The best-score marker: stands in the shaft 2 units below the height of the best score stored
// when the play scene started, and celebrates once when the climber comes within 3 units of it:
// half-speed slow motion while, 0.1 s of game time apart, its eleven effects come on one by one,
// each with the high-score sound. With no stored best there is nothing to mark and it removes
// itself.
//
// Content: the marker's template has its look as child 0 and the eleven effects, hidden, as
// children 1 to 11; the scene needs an object tagged "Player".
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class HighScoreManage : public eng::Component {
public:
    static constexpr int kEffects = 11;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<HighScoreManage>& t);

private:
    void StartSlowMotion();
    void StopSlowMotion();
    void PartiWait();

    float SlowMotionTimeScale = 0.5f;
    float StartTimeScale = 0;
    float startFixedDeltaTime = 0;
    eng::ObjectRef Player;
    bool LoopOnce = false;
};
