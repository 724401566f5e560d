// The ninja's contacts on the real play scene with the real hazard templates: what a squirrel,
// bird, spike or bomb does on a wall, in the air, with a shield and during a boost; roofs,
// running ninjas and pickups; the shield's visual and button; the foot effect; and the overlap
// check that lifts a freshly placed hazard. Each hazard is placed so that its trigger meets the
// ninja's volume on the next physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/player/Detect_ColliderOverlap.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/support/FrameFixture.h"

namespace {

// The length of one step in seconds. placeOnNinja() multiplies the climb speed by it, so it has to
// match the step that frames() takes; otherwise the trigger would sit off the ninja's centre by
// the difference.
constexpr double kFrame = 1.0 / 60.0;

// Runs contacts against the loaded play scene. A test usually calls fresh(), sets the air or boost
// state, calls spawn(), sets the shield, calls placeOnNinja() and then steps one frame before it
// reads the outcome. The three raw pointers belong to the current world, so anything kept from
// before a fresh() call is stale after it.
class ContactTest : public test_support::FrameFixture {
protected:
    // A failed ASSERT inside fresh() leaves just that function. The wrapper passes the failure on,
    // so that a test does not go on with null pointers.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(fresh()); }
    void TearDown() override {
        // The world goes first, while the library that supplied its templates still exists.
        world.reset();
        library.reset();
    }

    // A freshly loaded play scene, run until the climb has begun (offline, so straight away
    // after the count-down).
    void fresh() {
        eng::registerEngineTypes();
        game::registerGameTypes();
        // The same seed at each load makes the random draws start from the same point, so cases in
        // one test can be compared.
        eng::Random::global().seed(7);
        world = std::make_unique<eng::World>();
        device.setOnline(false);   // offline, the run starts without the first reward offer
        world->setDevice(&device);
        world->setAudioOutput(&audio);
        world->prefs().setInt("SoundPref", 1);
        world->prefs().setString("CurrentSelectedBG", "1");
        library = std::make_unique<eng::ContentLibrary>(SKYVOLT_SOURCE_DIR "/content");
        ASSERT_TRUE(library->install(*world));
        ASSERT_TRUE(world->loadSceneNow("3.GamePlay"));
        player = PlayerController::Instance.get();
        collider = PlayerCollider::Instance.get();
        boosts = BoostController::Instance.get();
        ASSERT_TRUE(player && collider && boosts && GameManager::Instance);
        // The wait is capped at 600 frames, ten seconds at 60 a second, so a run that does not
        // start fails the assertion below instead of hanging the test.
        for (int i = 0; i < 600 && !GameManager::Instance->IsGameStarted; ++i) frames(1);
        ASSERT_TRUE(GameManager::Instance->IsGameStarted);
        frames(2);
    }

    eng::World& framedWorld() override { return *world; }

    // A copy of a real template, far above the ninja so that it meets nothing until it is placed.
    eng::GameObject* spawn(const std::string& name) {
        eng::TemplateRef t = library->templateRef(*world, name);
        // ASSERT cannot be used in a function that returns a value. A missing template is
        // therefore recorded here and comes back as null, which callers can assert on.
        EXPECT_TRUE(t) << name;
        if (!t) return nullptr;
        eng::GameObject* obj = world->instantiate(t.get(), world->find("ObstacleParent"));
        // The height is taken from the ninja's present position because the climb keeps raising
        // it; a fixed height would be passed sooner or later.
        float y = player->transform().position().y + 30;
        obj->transform().setPosition({0, y, 0});
        frames(2);   // first frames: the hazards look up the player and settle their layout
        return obj;
    }

    // Moves `trigger` so that its volume's centre sits on the centre of the ninja's volume as it
    // will be after the next physics step (the climb is the only movement left).
    void placeOnNinja(eng::GameObject* trigger) {
        ASSERT_TRUE(trigger);
        auto* ninjaVolume = collider->gameObject().getComponent<eng::Collider>();
        auto* volume = trigger->getComponent<eng::Collider>();
        ASSERT_TRUE(ninjaVolume && volume) << trigger->path();
        // The move is worked out from the volume centres, since a volume need not be centred on
        // its object. With the object at y 40, its volume at 40.5 and the target at 10, the object
        // goes to 40 + 10 - 40.5 = 9.5, which puts the volume at 10 before the climb is added.
        eng::Vec2 target = ninjaVolume->worldShape().centre;
        eng::Vec2 now = volume->worldShape().centre;
        eng::Vec3 p = trigger->transform().position();
        // The ninja climbs during the step that detects the contact, so the trigger is put that
        // far ahead. At an upward speed of 6 this is 6 / 60 = 0.1 units, or 0.175 with the boost
        // factor of 1.75. A boost must therefore begin before the trigger is placed.
        float climb = boosts->IsBoosted                         ? 1.75f * player->UpwardSpeed * float(kFrame)
                      : GameManager::Instance->IsGameStarted ? player->UpwardSpeed * float(kFrame)
                                                             : 0.0f;
        trigger->transform().setPosition({p.x + target.x - now.x, p.y + target.y - now.y + climb, p.z});
    }

    // The ninja stays where it is between the walls, so every step finds it in the air.
    void holdInAir() {
        // With no switching speed the ninja cannot travel on to a wall. The frame after the move
        // lets the player's own update set IsInAir, which is then asserted rather than forced.
        player->SwitchSpeed = 0;
        eng::GameObject* body = &collider->gameObject();
        body->transform().setLocalPosition({-1.0f, 0, 0});
        frames(1);
        ASSERT_TRUE(player->IsInAir);
    }

    // For "Bird" and 0 this looks up /KillCounters/BirdRow/BirdPips and takes its first child. A
    // row that is not found gives null.
    eng::GameObject* pip(const char* row, int i) {
        eng::GameObject* r = world->findByPath(std::string("/KillCounters/") + row + "Row/" + row + "Pips");
        return r ? r->child(i) : nullptr;
    }
    // The first pip is enough, because the tests make at most one kill after a fresh load. A
    // missing row reads as not counted.
    bool counted(const char* row) {
        eng::GameObject* p = pip(row, 0);
        return p && p->activeSelf();
    }

    // The world is given the addresses of the device and the audio output. Members are destroyed
    // in reverse order, so these two, declared first, outlive it.
    headless::HeadlessDevice device;
    HeardClips audio;
    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::World> world;
    PlayerController* player = nullptr;
    PlayerCollider* collider = nullptr;
    BoostController* boosts = nullptr;
};

// ---- squirrels, birds, spikes and bombs: one rule for all four

enum class Where { Wall, Air, Boost };

// The first fields set up the contact and the last four are what must follow. Struck and counted
// are separate because a hazard hit during a boost is struck without adding to its row.
struct Situation {
    const char* name;
    Where where;
    bool shield;
    bool fell, counts, struck, shieldAfter;
};

// Of these six, just the wall without a shield is a fall. The shield is spent on the wall, where
// it saves the ninja, but kept in the air and during a boost, where it was not needed.
const Situation kSituations[] = {
    {"wall without shield", Where::Wall, false, true, false, false, false},
    {"wall with shield", Where::Wall, true, false, true, true, false},
    {"air without shield", Where::Air, false, false, true, true, false},
    {"air with shield", Where::Air, true, false, true, true, true},
    {"boost without shield", Where::Boost, false, false, false, true, false},
    {"boost with shield", Where::Boost, true, false, false, true, true},
};

// The colour is a pointer to a member, so the table can be built before a PlayerCollider exists;
// collider->*kind.colour reads it later from the live one. The check takes both hazard and trigger
// because animals change at the top of the hazard and pieces change on themselves.
struct Kind {
    const char* name;
    const char* templ;
    const char* trigger;   // path below the hazard's object
    const char* row;       // the kill-counter row it feeds
    eng::Color PlayerCollider::*colour;
    bool (*struck)(eng::GameObject& hazard, eng::GameObject& trigger);
};

// A struck animal swaps two children: child 0 is hidden and child 1 is shown. Both halves are
// checked, since hiding alone would make the animal simply disappear.
bool squirrelStruck(eng::GameObject& h, eng::GameObject&) { return !h.child(0)->activeSelf() && h.child(1)->activeSelf(); }
bool birdStruck(eng::GameObject& h, eng::GameObject&) { return !h.child(0)->activeSelf() && h.child(1)->activeSelf(); }
// A spike or bomb holder can have several pieces, so the check looks at the piece that was hit:
// its sprite and its volume must both be off.
bool pieceStruck(eng::GameObject&, eng::GameObject& piece) {
    return !piece.getComponent<eng::SpriteRenderer>()->enabled() && !piece.getComponent<eng::Collider>()->enabled();
}

const Kind kKinds[] = {
    {"squirrel", "templates/hazards/squirrel", "Squirrel", "Squirrel", &PlayerCollider::SquirrelColor, squirrelStruck},
    {"bird", "templates/hazards/bird", "Body/Bird", "Bird", &PlayerCollider::BirdColor, birdStruck},
    {"spike", "templates/hazards/spike_ninja", "SpikeParent/Star1", "Spike", &PlayerCollider::SpikeColor, pieceStruck},
    {"bomb", "templates/hazards/bomb_ninja", "BombParent/Bomb1", "Bomb", &PlayerCollider::BombColor, pieceStruck},
};

TEST_F(ContactTest, EachKillableHazardFollowsTheWallAirShieldAndBoostRules) {
    // Four kinds in six situations make 24 contacts. Each gets a new scene, because a fall, a lit
    // pip or a running boost would spoil the next one.
    for (const Kind& kind : kKinds) {
        for (const Situation& s : kSituations) {
            SCOPED_TRACE(std::string(kind.name) + ", " + s.name);
            ASSERT_NO_FATAL_FAILURE(fresh());
            if (s.where == Where::Air) holdInAir();
            // The squirrel boost serves for all four kinds, so a hazard is also met under a boost
            // that is not its own.
            if (s.where == Where::Boost) boosts->Boost_SQ();
            eng::GameObject* hazard = spawn(kind.templ);
            ASSERT_TRUE(hazard);
            eng::GameObject* trigger = hazard->find(kind.trigger);
            ASSERT_TRUE(trigger);
            // The shield is set after spawn(), which runs two frames, so the contact frame is the
            // first to see it.
            collider->IsShilded = s.shield;
            placeOnNinja(trigger);
            frames(1);
            EXPECT_EQ(player->IsLevelFailed, s.fell);
            EXPECT_EQ(counted(kind.row), s.counts);
            EXPECT_EQ(kind.struck(*hazard, *trigger), s.struck);
            EXPECT_EQ(collider->IsShilded, s.shieldAfter);
            // The colour is compared just for counted kills; in the other situations this test
            // expects nothing of the foot effect.
            if (s.counts) {
                EXPECT_EQ(collider->FootParti->startColor, collider->*kind.colour);
                EXPECT_TRUE(collider->FootParti->isPlaying());
            }
        }
    }
}

// Only the named animal, or a piece in a named holder, counts; the hazard is struck all the same.
TEST_F(ContactTest, AKillCountsOnlyByTheTriggerOrHolderName) {
    // In the air without a shield these four would normally count, as the table above has it.
    // Renaming the animal itself, or the holder of the pieces, is the one change, so a dark pip
    // can be put down to the name.
    struct Case {
        const char* templ;
        const char* renamed;   // the object given another name
        const char* newName;
        const char* trigger;   // the trigger's path afterwards
        const char* row;
    } cases[] = {
        {"templates/hazards/squirrel", "Squirrel", "Acorn", "Acorn", "Squirrel"},
        {"templates/hazards/bird", "Body/Bird", "Crow", "Body/Crow", "Bird"},
        {"templates/hazards/spike_ninja", "SpikeParent", "Holder", "Holder/Star1", "Spike"},
        {"templates/hazards/bomb_ninja", "BombParent", "Holder", "Holder/Bomb1", "Bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        ASSERT_NO_FATAL_FAILURE(fresh());
        holdInAir();
        eng::GameObject* hazard = spawn(c.templ);
        ASSERT_TRUE(hazard);
        ASSERT_TRUE(hazard->find(c.renamed));
        hazard->find(c.renamed)->setName(c.newName);
        eng::GameObject* trigger = hazard->find(c.trigger);
        ASSERT_TRUE(trigger);
        placeOnNinja(trigger);
        frames(1);
        EXPECT_FALSE(player->IsLevelFailed);
        EXPECT_FALSE(counted(c.row));
        EXPECT_FALSE(collider->FootParti->isPlaying());
        // The row name picks the check: animals hide child 0 of the hazard, while spikes and bombs
        // switch off the volume of the piece that was hit.
        bool struck = std::string(c.row) == "Squirrel" || std::string(c.row) == "Bird"
                          ? !hazard->child(0)->activeSelf()
                          : !trigger->getComponent<eng::Collider>()->enabled();
        EXPECT_TRUE(struck);
    }
}

// ---- roofs and running ninjas kill in the air too

TEST_F(ContactTest, ARoofKillsAnywhereUnlessShieldedOrBoosted) {
    // Unlike the four kinds above, a roof makes an unshielded ninja fall in the air as well, and
    // uses up the shield there too. Under a boost the roof breaks and the shield is kept.
    struct Case {
        const char* name;
        bool air, shield, boost;
        bool fell, broken, shieldAfter;
    } cases[] = {
        {"air without shield", true, false, false, true, false, false},
        {"wall without shield", false, false, false, true, false, false},
        {"air with shield", true, true, false, false, true, false},
        {"wall with shield", false, true, false, false, true, false},
        {"boost", false, false, true, false, true, false},
        {"boost with shield", false, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(fresh());
        if (c.air) holdInAir();
        if (c.boost) boosts->Boost_BRD();
        eng::GameObject* roof = spawn("templates/hazards/roof");
        ASSERT_TRUE(roof);
        eng::GameObject* piece = roof->child(0)->child(0);
        // With a single piece in the holder, the piece placed on the ninja is the one that can be
        // hit, so no neighbour can cause the result.
        ASSERT_EQ(roof->child(0)->childCount(), 1);
        collider->IsShilded = c.shield;
        placeOnNinja(piece);
        frames(1);
        EXPECT_EQ(player->IsLevelFailed, c.fell);
        EXPECT_EQ(!piece->getComponent<eng::Collider>()->enabled(), c.broken);
        // Breaking switches off the volume of the piece and shows its child 0; an unbroken piece
        // must still have that child hidden.
        EXPECT_EQ(piece->child(0)->activeSelf(), c.broken);
        EXPECT_EQ(collider->IsShilded, c.shieldAfter);
        // A broken roof is not a kill, so all four rows stay dark whatever the outcome.
        EXPECT_FALSE(counted("Squirrel") || counted("Bird") || counted("Spike") || counted("Bomb"));
    }
}

TEST_F(ContactTest, ARunningNinjaKillsIsKnockedAwayByAShieldAndPassesThroughABoost) {
    // The runner is removed in one case, by a shield outside a boost, and that is also the one
    // case with the hit sound. A boost leaves both the runner and the shield as they were.
    struct Case {
        const char* name;
        bool air, shield, boost;
        bool fell, removed, shieldAfter, enemySound;
    } cases[] = {
        {"air without shield", true, false, false, true, false, false, false},
        {"wall without shield", false, false, false, true, false, false, false},
        {"air with shield", true, true, false, false, true, false, true},
        {"boost", false, false, true, false, false, false, false},
        {"boost with shield", false, true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(fresh());
        if (c.air) holdInAir();
        if (c.boost) boosts->Boost_SPK();
        eng::GameObject* runner = spawn("templates/hazards/running_ninja");
        ASSERT_TRUE(runner);
        // The contact may destroy this object. The reference then tests false, where a raw pointer
        // would be left dangling.
        eng::ObjectRef trigger = runner->child(0);
        collider->IsShilded = c.shield;
        placeOnNinja(trigger.get());
        // The clips are cleared after spawn() and its two frames, so what is heard below belongs
        // to the contact frame.
        audio.clips.clear();
        frames(1);
        EXPECT_EQ(player->IsLevelFailed, c.fell);
        EXPECT_EQ(!trigger, c.removed);
        EXPECT_EQ(collider->IsShilded, c.shieldAfter);
        EXPECT_EQ(audio.heard("enemy_hit"), c.enemySound);
    }
}

// ---- pickups, the pause and the shield's looks

TEST_F(ContactTest, APickupGivesOneShieldAndGoesEvenWhenAShieldIsHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "already shielded" : "no shield");
        ASSERT_NO_FATAL_FAILURE(fresh());
        // The reference goes to the whole pickup, two levels above the trigger, so the check below
        // proves that all of it is gone and not just the part that was touched.
        eng::ObjectRef pickup = spawn("templates/hazards/shield_pickup");
        ASSERT_TRUE(pickup);
        eng::GameObject* trigger = pickup->find("Float/Shield");
        ASSERT_TRUE(trigger);
        collider->IsShilded = held;
        placeOnNinja(trigger);
        frames(1);
        // The shield is one flag, so a pickup taken while shielded adds nothing, yet it is still
        // used up.
        EXPECT_TRUE(collider->IsShilded);
        EXPECT_FALSE(pickup);
        EXPECT_FALSE(player->IsLevelFailed);
    }
}

TEST_F(ContactTest, ContactsWhilePausedAreIgnored) {
    UIManager* ui = UIManager::Instance.get();
    ASSERT_TRUE(ui && ui->PausePanel);
    eng::GameObject* squirrel = spawn("templates/hazards/squirrel");
    ASSERT_TRUE(squirrel);
    // The open panel is what makes this a pause. It is opened after spawn(), and the contact is
    // the wall without a shield, which would otherwise be a fall.
    ui->PausePanel->setActive(true);
    placeOnNinja(squirrel->child(0));
    frames(1);
    EXPECT_FALSE(player->IsLevelFailed);
    EXPECT_TRUE(squirrel->child(0)->activeSelf());
}

TEST_F(ContactTest, TheShieldAppearsAndVanishesAFrameAfterItChangesAndKeepsTheButtonInStep) {
    UIManager* ui = UIManager::Instance.get();
    ASSERT_TRUE(ui && ui->ShieldObj);
    // The button can work only when online, so the first half of the test needs a connection to
    // see it change with the shield.
    device.setOnline(true);
    eng::GameObject* visual = collider->ShildObj.get();
    eng::GameObject* start = collider->gameObject().findChild("ShildStart");
    eng::GameObject* end = collider->gameObject().findChild("ShildEnd");
    ASSERT_TRUE(visual && start && end);
    ASSERT_FALSE(visual->activeSelf());

    // Setting the flag changes nothing by itself; the visual, the effects, the button and the
    // sound follow in the next frame. Clearing the clips here leaves just the sound of that
    // change.
    collider->IsShilded = true;
    audio.clips.clear();
    frames(1);
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    EXPECT_FALSE(ui->ShieldObj->interactable);
    EXPECT_TRUE(audio.heard("shield_collect"));

    collider->IsShilded = false;
    frames(1);
    EXPECT_FALSE(visual->activeSelf());
    // The appear effect must be switched off again when the vanish effect comes on, so that the
    // two do not show together.
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(end->activeSelf());
    EXPECT_TRUE(ui->ShieldObj->interactable);

    // Offline the button never works, whatever the shield does.
    device.setOnline(false);
    frames(1);
    EXPECT_FALSE(ui->ShieldObj->interactable);
    // The shield goes on and off once more because losing it is what enabled the button above.
    // Offline the same change must leave the button disabled.
    collider->IsShilded = true;
    frames(1);
    collider->IsShilded = false;
    frames(1);
    EXPECT_FALSE(ui->ShieldObj->interactable);
}

TEST_F(ContactTest, DuringABoostTheHeldShieldIsTwiceItsSizeUntilTheFrameAfterTheBoost) {
    collider->IsShilded = true;
    // The frames bring the shield visual up, so the plain size of 1 is measured on a shield that
    // is already showing.
    frames(2);
    eng::GameObject* bubble = collider->ShildObj->child(0);
    EXPECT_EQ(bubble->transform().localScale().x, 1.0f);
    boosts->Boost_SQ();
    frames(1);
    EXPECT_EQ(bubble->transform().localScale().x, 2.0f);
    EXPECT_EQ(bubble->transform().localScale().y, 2.0f);
    // StopBoost() leaves the bubble at 2 and the next frame brings it back to 1, so code that
    // reads the size straight after the call still sees the boosted one.
    boosts->StopBoost();
    EXPECT_EQ(bubble->transform().localScale().x, 2.0f);
    frames(1);
    EXPECT_EQ(bubble->transform().localScale().x, 1.0f);
}

TEST_F(ContactTest, TheFootEffectFollowsTheBodyAndTakesTheKillColourWithItsChild) {
    eng::ParticleEffect* foot = collider->FootParti.get();
    ASSERT_TRUE(foot);
    frames(3);
    eng::Vec3 body = collider->transform().position();
    eng::Vec3 at = foot->transform().position();
    EXPECT_FLOAT_EQ(at.x, body.x);
    // The effect sits 0.35 below the body: a body at y 12 puts it at 11.65.
    EXPECT_FLOAT_EQ(at.y, body.y - 0.35f);
    EXPECT_FALSE(foot->isPlaying());

    holdInAir();
    eng::GameObject* bird = spawn("templates/hazards/bird");
    placeOnNinja(bird->find("Body/Bird"));
    frames(1);
    auto* burst = foot->gameObject().child(0)->getComponent<eng::ParticleEffect>();
    EXPECT_TRUE(foot->isPlaying());
    EXPECT_EQ(foot->startColor, collider->BirdColor);
    EXPECT_EQ(burst->startColor, collider->BirdColor);
    EXPECT_TRUE(burst->isPlaying());
    // If the two colours were equal, the checks above could not tell a bird's tint from a
    // squirrel's.
    EXPECT_NE(collider->BirdColor, collider->SquirrelColor);
}

// ---- the overlap check

TEST_F(ContactTest, AFreshHazardInsideOtherVolumesIsLiftedThreeUnitsPerVolumeOneSecondLater) {
    // The lift grows with the count: 0, 3 and 6 units for 0, 1 and 2 blocks. The case without
    // blocks also shows that the probe's own volume is not counted.
    for (int others : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(others) + " volumes around the point");
        ASSERT_NO_FATAL_FAILURE(fresh());
        float y = player->transform().position().y + 60;
        for (int i = 0; i < others; ++i) {
            eng::GameObject* block = world->createObject("Block" + std::to_string(i));
            block->addComponent<eng::BoxCollider>()->size = {3, 1, 0};
            block->transform().setPosition({0, y, 0});
        }
        // A hazard shaped as the check expects: the volume two levels below what is lifted.
        eng::GameObject* hazard = world->createObject("Hazard", world->find("ObstacleParent"));
        // The probe is the grandchild of the hazard, and it is the hazard's height that is
        // measured, because the check lifts the grandparent.
        eng::GameObject* mid = world->createObject("Mid", hazard);
        // In a batch the volume and the check are both in place before the probe goes live, since
        // the check needs a volume on its own object.
        world->beginBatch();
        eng::GameObject* probe = world->createObject("Probe", mid);
        probe->addComponent<eng::BoxCollider>();
        probe->addComponent<Detect_ColliderOverlap>();
        world->endBatch();
        hazard->transform().setPosition({0, y, 0});
        // The height is local, so a movement of the obstacle parent would not be mistaken for a
        // lift.
        float before = hazard->transform().localPosition().y;
        // 57 frames are 0.95 seconds and the next six make 1.05, so the lift has to fall in the
        // tenth of a second around the one-second mark.
        frames(57);   // just short of a second
        EXPECT_EQ(hazard->transform().localPosition().y, before);
        frames(6);
        EXPECT_FLOAT_EQ(hazard->transform().localPosition().y, before + 3.0f * others);
        frames(120);   // once only
        EXPECT_FLOAT_EQ(hazard->transform().localPosition().y, before + 3.0f * others);
    }
}

}  // namespace
