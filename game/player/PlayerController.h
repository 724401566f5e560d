#pragma once
// Moves the ninja. The root (this object) only climbs and falls; the body (child 0) only moves
// sideways between the walls at x = -1.9 and +1.9. Taps are read in the frame update, movement
// happens in the physics step; during a boost the body bounces by itself between +-1.6.
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class PlayerController : public eng::Component {
public:
    // Above this climbing speed the run is in its fast phase: the leap across gets its own speed,
    // and birds and squirrels speed up too.
    static constexpr float FastPhaseFrom = 7.65f;

    static inline eng::Ref<PlayerController> Instance;
    bool IsLeftSide = true;
    bool IsInAir = false;
    float UpwardSpeed = 50;
    float SwitchSpeed = 50;
    float LastYPos = 0;
    bool IsLevelFailed = false;

    void FallDownPlayer();
    void ReviveAgain();

    void onContentLoaded() override;
    void awake() override;
    void update() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<PlayerController>& t);

private:
    void FallStep(float dt);
    void SetBodySpriteShown(bool shown);
    void ShowChild(eng::GameObject* parent, int index, bool shown);

    eng::ObjectRef PlayerObj;
    eng::Vec3 TargetPos;
    bool LoopOnce = false;
};
