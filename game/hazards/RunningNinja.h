#pragma once
// A ninja sprinting across the shaft. Its run is its animation and contact with it is the
// player's business; this turns it to a random side, removes it once left behind, and shows the
// poof (child 1) where the runner (child 0) was when a shield knocks the runner away.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class RunningNinja : public eng::Component {
public:
    void onEnable() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<RunningNinja>& t);

private:
    void ShowKnockOff();

    eng::ObjectRef Player;
};
