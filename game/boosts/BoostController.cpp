/*
 * Turns runs of kills, or a direct grant, into a timed boost. The four counters are the shared
 * state: they light the pips, trigger the boost and also tell StartBoost which kind to show, so
 * they must be set before it runs. Kills go through Add and UpdateBoosters, which starts a boost
 * when a counter stands at three; grants set the counters and call StartBoost themselves.
 * StopBoost, scheduled by StartBoost, hides the boost objects and clears the counters for the next
 * run of kills.
 */
#include "game/boosts/BoostController.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerCollider.h"

namespace {
constexpr int kPips = 3;
// Both name tables are indexed by Kind, so their order must match the enum and the arrays in Row
// and BoostObject; otherwise a content error would name the wrong field.
constexpr const char* kRowFields[] = {"SquirrelParent", "BirdParent", "SpikeParent", "BombParent"};
constexpr const char* kBoostFields[] = {"SqBoost", "BrdBoost", "SpkBoost", "BmBoost"};
}  // namespace

void BoostController::reflect(eng::TypeBuilder<BoostController>& t) {
    t.staticField("Instance", &BoostController::Instance)
        .field("SquirrelParent", &BoostController::SquirrelParent)
        .field("BirdParent", &BoostController::BirdParent)
        .field("SpikeParent", &BoostController::SpikeParent)
        .field("BombParent", &BoostController::BombParent)
        .privateField("SquirrelInt", &BoostController::SquirrelInt)
        .privateField("BirdInt", &BoostController::BirdInt)
        .privateField("SpikeInt", &BoostController::SpikeInt)
        .privateField("BombInt", &BoostController::BombInt)
        .field("IsBoosted", &BoostController::IsBoosted)
        .field("SqBoost", &BoostController::SqBoost)
        .field("BrdBoost", &BoostController::BrdBoost)
        .field("SpkBoost", &BoostController::SpkBoost)
        .field("BmBoost", &BoostController::BmBoost)
        .method("Squirrel_Add", &BoostController::Squirrel_Add)
        .method("Bird_Add", &BoostController::Bird_Add)
        .method("Spike_Add", &BoostController::Spike_Add)
        .method("Bomb_Add", &BoostController::Bomb_Add)
        .method("Boost_SQ", &BoostController::Boost_SQ)
        .method("Boost_BRD", &BoostController::Boost_BRD)
        .method("Boost_SPK", &BoostController::Boost_SPK)
        .method("Boost_BMB", &BoostController::Boost_BMB)
        .method("StopBoost", &BoostController::StopBoost);
}

void BoostController::awake() { Instance = this; }

void BoostController::onContentLoaded() {
    for (int k = 0; k < KindCount; ++k) {
        eng::GameObject* row = Row(Kind(k));
        if (!row)
            eng::reportContentError(*this, kRowFields[k], "needs the kill-counter row of three pips");
        else if (row->childCount() < kPips)
            eng::reportContentError(*this, kRowFields[k],
                                    "the counter row needs 3 pips as children, has " + std::to_string(row->childCount()));
        if (!BoostObject(Kind(k))) eng::reportContentError(*this, kBoostFields[k], "needs the boost object of its kind");
    }
}

void BoostController::start() { UpdateBoosters(); }

// Returns a reference so that callers can reset, raise or set the counter in place. Bomb is the
// default case, so a kind added to the enum without a case here would share the bomb counter.
int& BoostController::Counter(Kind kind) {
    switch (kind) {
        case Squirrel: return SquirrelInt;
        case Bird: return BirdInt;
        case Spike: return SpikeInt;
        default: return BombInt;
    }
}

eng::GameObject* BoostController::Row(Kind kind) const {
    // The position in this array is the Kind value, so a reordered enum needs the same reordering
    // here and in BoostObject.
    const eng::ObjectRef* rows[] = {&SquirrelParent, &BirdParent, &SpikeParent, &BombParent};
    return rows[kind]->get();
}

eng::GameObject* BoostController::BoostObject(Kind kind) const {
    const eng::ObjectRef* objects[] = {&SqBoost, &BrdBoost, &SpkBoost, &BmBoost};
    return objects[kind]->get();
}

void BoostController::Squirrel_Add() { Add(Squirrel); }
void BoostController::Bird_Add() { Add(Bird); }
void BoostController::Spike_Add() { Add(Spike); }
void BoostController::Bomb_Add() { Add(Bomb); }

void BoostController::Add(Kind kind) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->IsGameStarted) return;
    // Clearing the others is what makes the count a run: with squirrel at 2, a bird kill leaves
    // squirrel at 0 and bird at 1.
    for (int k = 0; k < KindCount; ++k)
        if (k != kind) Counter(Kind(k)) = 0;
    ++Counter(kind);
    UpdateBoosters();
}

void BoostController::UpdateBoosters() {
    // A pip is lit while its index is below the counter: a counter of 2 lights pips 0 and 1, and a
    // counter of 4 still lights just the three. Missing rows and pips are skipped.
    for (int i = 0; i < kPips; ++i)
        for (int k = 0; k < KindCount; ++k)
            if (eng::GameObject* row = Row(Kind(k)))
                if (eng::GameObject* pip = row->child(i)) pip->setActive(i < Counter(Kind(k)));
    // The test is for equality, so a fourth kill of the same kind during a boost takes the counter
    // to 4 and does not start the boost again.
    for (int k = 0; k < KindCount; ++k)
        if (Counter(Kind(k)) == kKillsForBoost) return StartBoost();
}

void BoostController::Boost_SQ() { Grant(Squirrel); }
void BoostController::Boost_BRD() { Grant(Bird); }
void BoostController::Boost_SPK() { Grant(Spike); }
void BoostController::Boost_BMB() { Grant(Bomb); }

// Leaves exactly one counter at kKillsForBoost, which is how StartBoost learns the kind. Calling
// StartBoost directly skips the pip redraw in UpdateBoosters.
void BoostController::Grant(Kind kind) {
    for (int k = 0; k < KindCount; ++k) Counter(Kind(k)) = k == kind ? kKillsForBoost : 0;
    StartBoost();
}

void BoostController::StartBoost() {
    // The boost object takes the place of the ninja's air pose; the player's own looks bring the
    // pose back once the boost is over.
    if (auto* body = world().findObjectOfType<PlayerCollider>())
        if (eng::GameObject* airPose = body->gameObject().child(0)) airPose->setActive(false);
    IsBoosted = true;
    // The stop is scheduled by name, so this string has to stay the same as the method name
    // registered in reflect.
    invoke("StopBoost", kBoostLength);
    for (int k = 0; k < KindCount; ++k) {
        if (Counter(Kind(k)) != kKillsForBoost) continue;
        if (auto* sound = GamePlaySoundManager::Instance.get()) {
            switch (Kind(k)) {
                case Squirrel: sound->OnSqBoost(); break;
                case Bird: sound->OnBirdBoost(); break;
                case Spike: sound->OnSpikeBoost(); break;
                default: sound->OnBombBoost(); break;
            }
        }
        if (eng::GameObject* shown = BoostObject(Kind(k))) shown->setActive(true);
        // One kind per start: the first counter found at three, in Kind order, gets the sound and
        // the boost object.
        break;
    }
}

void BoostController::StopBoost() {
    // Hides all four objects without asking which boost was running, so it also covers two boosts
    // that overlapped.
    for (int k = 0; k < KindCount; ++k)
        if (eng::GameObject* obj = BoostObject(Kind(k))) obj->setActive(false);
    // The counters must be cleared before UpdateBoosters: one still at three would make it start a
    // new boost instead of just putting the pips out.
    for (int k = 0; k < KindCount; ++k) Counter(Kind(k)) = 0;
    UpdateBoosters();
    IsBoosted = false;
    if (PlayerCollider* collider = PlayerCollider::Instance.get())
        if (eng::ParticleEffect* foot = collider->FootParti.get()) foot->stop();
}
