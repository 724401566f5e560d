/*
 * Turns trigger contacts into falls, counted kills and used-up shields. onTriggerEnter picks a
 * handler by tag; squirrels, spikes and birds share StrikeOf, while roofs, runners and pickups
 * apply their own rules. Where a hazard has to break, the handler finds its controller at a fixed
 * place above the touched trigger. Handlers only change IsShilded, and update then compares it
 * with the visual's active state to play the sounds and effects.
 */
#include "game/player/PlayerCollider.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/boosts/BoostController.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/RoofController.h"
#include "game/hazards/SpikeNinja.h"
#include "game/hazards/SquirrelController.h"
#include "game/player/PlayerController.h"
#include "game/state/RunScreens.h"
#include "game/state/RunState.h"

namespace {
// Without a controller this answers false, so contacts are judged as on a wall.
bool inAir() {
    auto* pc = PlayerController::Instance.get();
    return pc && pc->IsInAir;
}
GamePlaySoundManager* sound() { return GamePlaySoundManager::Instance.get(); }
BoostController* counters() { return BoostController::Instance.get(); }

template <class T>
T* componentOn(eng::GameObject* obj) {
    return obj ? obj->getComponent<T>() : nullptr;
}
eng::GameObject* grandparent(const eng::GameObject& obj) {
    return obj.parent() ? obj.parent()->parent() : nullptr;
}
}  // namespace

void PlayerCollider::reflect(eng::TypeBuilder<PlayerCollider>& t) {
    t.staticField("Instance", &PlayerCollider::Instance)
        .field("FootParti", &PlayerCollider::FootParti)
        .field("SquirrelColor", &PlayerCollider::SquirrelColor)
        .field("BirdColor", &PlayerCollider::BirdColor)
        .field("SpikeColor", &PlayerCollider::SpikeColor)
        .field("BombColor", &PlayerCollider::BombColor)
        .field("ShildObj", &PlayerCollider::ShildObj)
        .field("IsShilded", &PlayerCollider::IsShilded)
        .privateField("ShildStart", &PlayerCollider::ShildStart)
        .privateField("ShildEnd", &PlayerCollider::ShildEnd)
        .method("DisableShild", &PlayerCollider::DisableShild);
}

void PlayerCollider::awake() {
    Instance = this;
    ShildStart = gameObject().findChild("ShildStart");
    ShildEnd = gameObject().findChild("ShildEnd");
}

void PlayerCollider::onContentLoaded() {
    if (!FootParti)
        eng::reportContentError(*this, "FootParti", "needs the foot effect (a ParticleEffect)");
    else if (!componentOn<eng::ParticleEffect>(FootParti->gameObject().child(0)))
        eng::reportContentError(*this, "FootParti", "the foot effect needs a second ParticleEffect on its child 0");
    if (!ShildObj)
        eng::reportContentError(*this, "ShildObj", "needs the shield visual");
    else if (!ShildObj->child(0))
        eng::reportContentError(*this, "ShildObj", "the shield visual needs a child 0 (scaled during a boost)");
    // Searches by name instead of testing ShildStart and ShildEnd, so the check does not depend on
    // awake having filled them.
    if (!gameObject().findChild("ShildStart") || !gameObject().findChild("ShildEnd"))
        eng::reportContentError(*this, "ShildStart", "the body needs children named \"ShildStart\" and \"ShildEnd\"");
}

void PlayerCollider::onTriggerEnter(eng::Collider& other) {
    if (RunState::Paused()) return;
    eng::GameObject& touched = other.gameObject();
    // One test per tag, each run whatever an earlier one did; an object has one tag, so exactly
    // one of them acts.
    const std::string& tag = touched.tag();
    if (tag == "Squirrel") MeetSquirrel(touched);
    if (tag == "Spikes") MeetSpike(touched);
    if (tag == "Bird") MeetBird(touched);
    if (tag == "Roof") MeetRoof(touched);
    if (tag == "RunningNinja") MeetRunner(touched);
    if (tag == "Shield") MeetPickup(touched);
}

// Call it once per contact, because it can spend the shield. On a wall with a shield the first
// call clears IsShilded and returns Counts; a second would return Fatal. In the air the result is
// Counts and a held shield is kept.
PlayerCollider::Strike PlayerCollider::StrikeOf() {
    // Tested before the wall and the shield, so a boost costs no shield.
    if (RunState::Boosted()) return Strike::Harmless;
    if (!inAir()) {
        if (!IsShilded) return Strike::Fatal;
        IsShilded = false;
    }
    return Strike::Counts;
}

void PlayerCollider::MeetSquirrel(eng::GameObject& touched) {
    Strike strike = StrikeOf();
    if (strike == Strike::Fatal) return FallDown();
    // The tag decides that the squirrel is struck, the name whether it counts; a trigger with
    // another name is still destroyed but adds nothing to the counter.
    if (strike == Strike::Counts && touched.name() == "Squirrel") {
        if (auto* b = counters()) b->Squirrel_Add();
        SwitchPartiColor(SquirrelColor);
    }
    if (auto* squirrel = componentOn<SquirrelController>(touched.parent()))
        squirrel->DestroySquirrelHere();
    else
        ReportLayout(touched, "a \"Squirrel\" trigger needs a SquirrelController on its parent");
}

void PlayerCollider::MeetSpike(eng::GameObject& touched) {
    Strike strike = StrikeOf();
    if (strike == Strike::Fatal) return FallDown();
    if (strike == Strike::Counts && touched.parent()) {
        // The same tag covers both kinds of ninja, so the holder's name picks the counter and
        // colour; under any other holder the piece breaks uncounted.
        const std::string& holder = touched.parent()->name();
        if (holder == "SpikeParent") {
            if (auto* b = counters()) b->Spike_Add();
            SwitchPartiColor(SpikeColor);
        } else if (holder == "BombParent") {
            if (auto* b = counters()) b->Bomb_Add();
            SwitchPartiColor(BombColor);
        }
    }
    if (auto* ninja = componentOn<SpikeNinja>(grandparent(touched)))
        ninja->DestroySpikeHere(&touched);
    else
        ReportLayout(touched, "a \"Spikes\" trigger needs a SpikeNinja on its grandparent");
}

void PlayerCollider::MeetBird(eng::GameObject& touched) {
    Strike strike = StrikeOf();
    if (strike == Strike::Fatal) return FallDown();
    if (strike == Strike::Counts && touched.name() == "Bird") {
        if (auto* b = counters()) b->Bird_Add();
        SwitchPartiColor(BirdColor);
    }
    if (auto* bird = componentOn<BirdController>(grandparent(touched)))
        bird->DestoyBirdHere();
    else
        ReportLayout(touched, "a \"Bird\" trigger needs a BirdController on its grandparent");
}

// Roofs kill in the air as well as on a wall.
void PlayerCollider::MeetRoof(eng::GameObject& touched) {
    // StrikeOf does not fit here, because it lets an unshielded ninja off in the air. A roof adds
    // to no counter.
    if (!RunState::Boosted()) {
        if (!IsShilded) return FallDown();
        IsShilded = false;
    }
    if (auto* roof = componentOn<RoofController>(grandparent(touched)))
        roof->DestroyRoofHere();
    else
        ReportLayout(touched, "a \"Roof\" trigger needs a RoofController on its grandparent");
}

// A running ninja passes through a boost, is knocked away by a shield, and kills otherwise.
void PlayerCollider::MeetRunner(eng::GameObject& touched) {
    if (RunState::Boosted()) return;
    if (!IsShilded) return FallDown();
    IsShilded = false;
    // Takes away only the touched runner. RunningNinja finds it still there but marked as removed,
    // and shows the poof at its position.
    world().destroy(&touched);
    if (auto* s = sound()) s->OnEnemyHit();
}

// A pickup always gives the shield; holding one already still leaves one.
void PlayerCollider::MeetPickup(eng::GameObject& touched) {
    // Sound, effects and visual follow in update, which sees the flag change.
    IsShilded = true;
    if (eng::GameObject* pickup = grandparent(touched))
        world().destroy(pickup);
    else
        ReportLayout(touched, "a \"Shield\" trigger needs the pickup as its grandparent");
}

void PlayerCollider::FallDown() {
    if (auto* pc = PlayerController::Instance.get()) pc->FallDownPlayer();
}

void PlayerCollider::DisableShild() { IsShilded = false; }

// Reached only from counted strikes, so contacts during a boost leave the colour as it was.
void PlayerCollider::SwitchPartiColor(eng::Color colour) {
    eng::ParticleEffect* foot = FootParti.get();
    if (!foot) return;
    foot->play();
    foot->startColor = colour;
    // The child effect is the foot effect's own burst: it goes and is coloured with it.
    if (auto* burst = componentOn<eng::ParticleEffect>(foot->gameObject().child(0))) {
        burst->play();
        burst->startColor = colour;
    }
}

void PlayerCollider::update() {
    if (eng::ParticleEffect* foot = FootParti.get()) {
        eng::Vec3 p = transform().position();
        foot->transform().setPosition({p.x, p.y - kFootDrop, p.z});
    }
    if (eng::GameObject* visual = ShildObj.get()) {
        // The visual's active state doubles as the record of what was last shown, so each gain or
        // loss is acted on once. With IsShilded true and the visual hidden, ShowShieldVisual(true)
        // activates it, and the next frame takes the scaling branch instead. A shield gained and
        // lost between two updates shows nothing.
        bool shown = visual->activeSelf();
        if (IsShilded && shown) {
            if (eng::GameObject* bubble = visual->child(0)) {
                // Set every frame while the shield is shown, so the bubble grows and shrinks back
                // when a boost starts or ends under it.
                float s = RunState::Boosted() ? kBoostShieldScale : 1.0f;
                bubble->transform().setLocalScale({s, s, s});
            }
        } else if (IsShilded != shown) {
            ShowShieldVisual(IsShilded);
        }
    }
    // Runs after the shield block and only switches the button off; switching it on is left to
    // ShowShieldVisual.
    if (!world().device().internetReachable()) SetShieldButton(false);
}

// The shield has just been gained (true) or lost (false): sound, effect, visual and the button,
// which can buy a shield only while none is held and an ad could be shown.
void PlayerCollider::ShowShieldVisual(bool gained) {
    if (gained) {
        if (auto* s = sound()) s->OnCollectShield();
        SetShieldButton(false);
    } else {
        SetShieldButton(world().device().internetReachable());
        if (auto* s = sound()) s->OnDestroyShield();
    }
    if (eng::GameObject* start = ShildStart.get()) start->setActive(gained);
    if (eng::GameObject* end = ShildEnd.get()) end->setActive(!gained);
    // This ends the mismatch that made update call here; without it the sounds would repeat every
    // frame.
    if (eng::GameObject* visual = ShildObj.get()) visual->setActive(gained);
}

void PlayerCollider::SetShieldButton(bool interactable) {
    if (eng::Button* button = RunScreens::ShieldButton()) button->interactable = interactable;
}

// Only logs. By this point the strike has been counted and any shield spent, so the touched object
// just stays as it is.
void PlayerCollider::ReportLayout(const eng::GameObject& touched, std::string_view why) const {
    const std::string& file = touched.contentFile();
    eng::Log::error(eng::ContentError::format(file, touched.path(), "PlayerCollider", why));
}
