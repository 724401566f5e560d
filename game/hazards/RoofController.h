#pragma once
// A roof jutting from one wall. Child 0 holds two pieces, one per side; when enabled the roof turns
// to a random side and keeps the matching piece. Each piece has a sprite, a trigger tagged "Roof"
// and as child 0 its hidden hit effect (the breaking roof).
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class RoofController : public eng::Component {
public:
    // Struck: the remaining piece breaks (sprite and trigger off, hit effect shown), and is heard.
    void DestroyRoofHere();

    void onEnable() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<RoofController>& t);

private:
    eng::GameObject* Remaining() const;   // the piece the roof kept

    eng::ObjectRef Player;
};
