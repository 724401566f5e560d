#include "game/hazards/SpikeNinja.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Rotator.h"
#include "game/hazards/HazardRules.h"

namespace {
constexpr float kThrowGap = 3.75f;
constexpr float kFullSetFrom = 8500.0f;
}  // namespace

void SpikeNinja::reflect(eng::TypeBuilder<SpikeNinja>& t) { t.privateField("Player", &SpikeNinja::Player); }

void SpikeNinja::onEnable() { HazardRules::SideFlip(*this); }

eng::GameObject* SpikeNinja::Thrower() const {
    eng::GameObject& self = gameObject();
    return self.child(self.childCount() >= 2 ? 1 : 0);
}

void SpikeNinja::start() {
    Player = world().findWithTag("Player");
    // Below 8500 the ninja throws one piece fewer.
    GameManager* gm = GameManager::Instance.get();
    float score = gm ? gm->ScoreInt : 0;
    if (score < kFullSetFrom)
        if (eng::GameObject* second = gameObject().child(1))
            if (eng::GameObject* extra = second->child(1)) world().destroy(extra);
}

void SpikeNinja::update() {
    float py = 0;
    if (!HazardRules::PlayerHeight(Player, py)) return;
    if (transform().position().y - py <= kThrowGap)
        if (eng::GameObject* thrower = Thrower())
            if (auto* anim = thrower->getComponent<eng::Animator>(); anim && !anim->enabled()) anim->setEnabled(true);
    // Starting the throw moves nothing, so the height read above still holds.
    HazardRules::RemoveIfLeftBehind(gameObject(), py);
}

void SpikeNinja::DestroySpikeHere(eng::GameObject* Obj) {
    if (!ENG_ASSERT(Obj, "the struck piece is the trigger the player touched")) return;
    if (auto* spin = Obj->getComponent<Rotator>()) spin->setEnabled(false);
    if (auto* sprite = Obj->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
    if (auto* trigger = Obj->getComponent<eng::Collider>()) trigger->setEnabled(false);
    eng::GameObject* hit = Obj->child(0);
    if (eng::GameObject* blanked = Obj->child(1)) blanked->setActive(false);
    if (hit) {
        hit->setActive(true);
        hit->transform().setLocalPosition({0, 0, 0});
        // The effect stays where the piece was struck; the blanked piece flies on with the throw.
        hit->setParent(&gameObject(), true);
    }
    // The spike variant is known by its name; any other is a bomb ninja.
    if (auto* sound = GamePlaySoundManager::Instance.get()) {
        if (gameObject().name() == "1.SpikeNinja")
            sound->OnSpikeHit();
        else
            sound->OnBombHit();
    }
}
