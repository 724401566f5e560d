#pragma once
// Kill counters and boosts. One counter per kind of kill (squirrel, bird, spike, bomb, the order in
// which they are tested everywhere); each kill resets the other three, so only a run of one kind
// adds up, and its third kill starts a boost of 3.7 s of game time. While `IsBoosted` holds (the
// other rooms ask RunState::Boosted) the ninja's figure is hidden and bounces by itself, hazards
// are harmless and come faster. The counters show on screen as rows of three pips; each kind has
// a boost object (the boosted figure) shown while its boost lasts. The first reward offer grants
// a boost of a kind directly.
//
// Every start schedules its own stop and a stop ends whatever boost is running, so a boost begun
// less than 3.7 s after another one ends with the earlier one's stop.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class BoostController : public eng::Component {
public:
    static constexpr int kKillsForBoost = 3;
    static constexpr float kBoostLength = 3.7f;

    static inline eng::Ref<BoostController> Instance;
    eng::ObjectRef SquirrelParent;   // counter rows: children 0, 1 and 2 are the pips
    eng::ObjectRef BirdParent;
    eng::ObjectRef SpikeParent;
    eng::ObjectRef BombParent;
    bool IsBoosted = false;
    eng::ObjectRef SqBoost;   // boost objects, one per kind
    eng::ObjectRef BrdBoost;
    eng::ObjectRef SpkBoost;
    eng::ObjectRef BmBoost;

    // One more kill of the kind in a row; ignored while no run is in progress.
    void Squirrel_Add();
    void Bird_Add();
    void Spike_Add();
    void Bomb_Add();
    // A boost of the kind, granted whatever the counters were; the pips are left as they were.
    void Boost_SQ();
    void Boost_BRD();
    void Boost_SPK();
    void Boost_BMB();
    void StopBoost();

    void onContentLoaded() override;
    void awake() override;
    void start() override;
    static void reflect(eng::TypeBuilder<BoostController>& t);

private:
    enum Kind { Squirrel, Bird, Spike, Bomb, KindCount };

    void Add(Kind kind);
    void Grant(Kind kind);
    void UpdateBoosters();
    void StartBoost();
    int& Counter(Kind kind);
    eng::GameObject* Row(Kind kind) const;
    eng::GameObject* BoostObject(Kind kind) const;

    int SquirrelInt = 0;
    int BirdInt = 0;
    int SpikeInt = 0;
    int BombInt = 0;
};
