#pragma once
// What happens when the ninja's body touches something. A squirrel, bird or spike met in the air
// is destroyed and counts towards a boost; the same hazard met while clinging to a wall makes the
// ninja fall unless a shield is held, which it then uses up. Roofs and running ninjas kill in the
// air too. During a boost every hazard is harmless. The frame update keeps the shield's visual,
// its appear and vanish effects and the in-run shield button in step with `IsShilded`, whoever
// changed it, and carries the foot effect that shows the colour of the kills being counted.
//
// Scene content: `FootParti` with a second particle effect on its child 0 (coloured and played
// with it), `ShildObj` with the part scaled during a boost as its child 0, and this object's
// children "ShildStart" and "ShildEnd". A missing one is reported when the scene loads.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class PlayerCollider : public eng::Component {
public:
    static constexpr float kFootDrop = 0.35f;   // the foot effect sits this far below the body
    static constexpr float kBoostShieldScale = 2.0f;

    static inline eng::Ref<PlayerCollider> Instance;
    eng::Ref<eng::ParticleEffect> FootParti;
    eng::Color SquirrelColor{0, 0, 0, 0};
    eng::Color BirdColor{0, 0, 0, 0};
    eng::Color SpikeColor{0, 0, 0, 0};
    eng::Color BombColor{0, 0, 0, 0};
    eng::ObjectRef ShildObj;
    bool IsShilded = false;

    void onContentLoaded() override;
    void awake() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void reflect(eng::TypeBuilder<PlayerCollider>& t);

private:
    // What a squirrel, spike or bird contact comes to, after the boost, the wall and the shield
    // have had their say (a shield used up on a wall lets the strike go on as in the air).
    enum class Strike { Harmless, Counts, Fatal };
    Strike StrikeOf();

    void MeetSquirrel(eng::GameObject& touched);
    void MeetSpike(eng::GameObject& touched);
    void MeetBird(eng::GameObject& touched);
    void MeetRoof(eng::GameObject& touched);
    void MeetRunner(eng::GameObject& touched);
    void MeetPickup(eng::GameObject& touched);

    void DisableShild();
    void SwitchPartiColor(eng::Color colour);
    void ShowShieldVisual(bool gained);
    void SetShieldButton(bool interactable);
    void FallDown();
    // One error line naming the touched object, for a hazard whose layout does not fit its tag.
    void ReportLayout(const eng::GameObject& touched, std::string_view why) const;

    eng::ObjectRef ShildStart;
    eng::ObjectRef ShildEnd;
};
