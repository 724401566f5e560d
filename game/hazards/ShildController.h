#pragma once
// The shield pickup. The player's contact handling gives the shield and removes the pickup; the
// pickup itself keeps to one at a time (an older one wins), turns to a random side, and goes when
// it is left behind or the player already holds a shield.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class ShildController : public eng::Component {
public:
    static inline eng::Ref<ShildController> Instance;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void reflect(eng::TypeBuilder<ShildController>& t);

private:
    eng::ObjectRef Player;
};
