#pragma once
// A spike ninja (or bomb ninja): waits on its wall until the climber is within 3.75 units below,
// then its animation throws its pieces at the climber. A struck piece is blanked out and leaves its
// hit effect where it was struck. Template layout: the pieces are triggers tagged "Spikes" under a
// holder "SpikeParent" or "BombParent", a direct child of this object; each piece has child 0 its
// hit effect (hidden) and child 1 a part hidden when struck. The animator sits on the second child
// (the first when there is only one); the second child of the second child is the extra piece
// that only scores of 8500 and more keep. The spike variant's object is named "1.SpikeNinja".
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class GameObject;
}

class SpikeNinja : public eng::Component {
public:
    // `Obj` is the struck piece (the trigger object the player met).
    void DestroySpikeHere(eng::GameObject* Obj);

    void onEnable() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<SpikeNinja>& t);

private:
    eng::GameObject* Thrower() const;   // the child that carries the throw's animator

    eng::ObjectRef Player;
};
