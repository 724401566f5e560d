// The obstacle generator and the shield pickup on small worlds built around the real templates:
// the pace of spawns, the score bands, where copies land, the shield timer, the sweep, and the
// content errors that stop a scene with a broken generator from loading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/hazards/ObstacleGenerator.h"
#include "game/hazards/ShildController.h"
#include "game/player/PlayerCollider.h"
#include "game/screens/UIManager.h"
#include "tests/game/HazardTestWorld.h"

using namespace eng;

namespace {

// The order matters: a score band draws from the front of this list, so the first two entries are
// the narrowest band and the last two appear only when all six are open.
const std::vector<std::string> kHazards = {"templates/hazards/squirrel",    "templates/hazards/bird",
                                           "templates/hazards/spike_ninja", "templates/hazards/roof",
                                           "templates/hazards/bomb_ninja",  "templates/hazards/running_ninja"};

// Tests call makeGenerator() before fresh(), hazardsUnder() or spawnSteps(), since all three read
// the children of `parent`, which stays null until then.
class GeneratorWorld : public HazardTestWorld {
protected:
    void SetUp() override {
        buildShelf(7);
        collider = shelf->addComponent<PlayerCollider>();
        PlayerCollider::Instance = collider;
    }

    TemplateRef tpl(const std::string& name) { return library->templateRef(world, name); }

    // A generator on "ObstacleParent" whose list holds `list` (the real six when empty).
    ObstacleGenerator* makeGenerator(std::vector<std::string> list = {}) {
        // An empty list stands for the real six, so a generator with no templates at all cannot be
        // asked for here.
        if (list.empty()) list = kHazards;
        world.beginBatch();
        parent = world.createObject("ObstacleParent");
        auto* g = parent->addComponent<ObstacleGenerator>();
        for (const auto& name : list) g->ObjectList.push_back(tpl(name));
        g->ShildObj = tpl("templates/hazards/shield_pickup");
        g->ObjToFollow = player;
        world.endBatch();
        return g;
    }

    // Children of ObstacleParent not seen before (hazards and pickups alike).
    std::vector<GameObject*> fresh() {
        // A child counts as new when its key enters `seen` for the first time. The key joins slot
        // index and generation, so a later object in a reused slot still differs: index 4,
        // generation 2 gives 4 * 1000003 + 2 = 4000014. Removed children are not filtered out,
        // which lets a caller notice an object that is already on its way out.
        std::vector<GameObject*> out;
        for (GameObject* c : parent->children())
            if (seen.insert(c->handle().index * 1000003ull + c->handle().generation).second) out.push_back(c);
        return out;
    }
    int hazardsUnder() const {
        // Destroyed objects can still be in the child list until a later frame, so they are left
        // out by their removed flag; shield pickups are left out because they follow a timer and
        // not the spawn counter.
        return static_cast<int>(std::count_if(parent->children().begin(), parent->children().end(), [](GameObject* c) {
            return !c->removed() && !c->getComponent<ShildController>();
        }));
    }

    // Spawn steps, counted in physics steps of a run in progress; the squirrels stay 10 units up, so
    // none is left behind and every spawn adds a child.
    std::vector<int> spawnSteps(ObstacleGenerator& g, int steps) {
        std::vector<int> at;
        // Spawns are read off as a rise in the hazard count, so hazards already there at the call
        // are not reported. The result holds step numbers counted from 1.
        int before = hazardsUnder();
        for (int s = 1; s <= steps; ++s) {
            world.frame(1.0 / 60.0);
            int now = hazardsUnder();
            if (now > before) {
                at.push_back(s);
                // A spawn puts the counter back to 0 and the same step then adds its usual amount,
                // 1 or 3 under a boost. That is why the gaps in the tests are one step longer than
                // the target: after a spawn the counter reads 1, and 51 steps later it is found
                // above 50.
                EXPECT_EQ(g.IncreasingInt, boost->IsBoosted ? 3 : 1) << "the step that spawns also counts";
                EXPECT_TRUE(g.TargetInt == 50 || g.TargetInt == 100 || g.TargetInt == 150) << g.TargetInt;
            }
            // Taken anew on each step, so that a spawn is compared with the step just before it
            // and not with the start of the run.
            before = now;
        }
        return at;
    }

    GameObject* parent = nullptr;
    PlayerCollider* collider = nullptr;
    // Keys of children that fresh() has already handed out. They stay after the object dies, so no
    // child is reported twice.
    std::set<unsigned long long> seen;
};

TEST(HazardBands, ScoreChoosesHowManyTemplatesMayBeDrawn) {
    struct Case {
        float score;
        int usable;
    };
    // The upper bounds are inclusive, so each is tried together with a value just past it: 600
    // still gives two templates and 600.01 gives three. Zero and below open all six, while the
    // smallest positive score drops to two.
    for (Case c : {Case{-250, 6}, Case{0, 6}, Case{0.01f, 2}, Case{600, 2}, Case{600.01f, 3}, Case{1500, 3},
                   Case{1500.01f, 4}, Case{6000, 4}, Case{6000.5f, 6}, Case{90000, 6}})
        EXPECT_EQ(ObstacleGenerator::UsableCount(c.score), c.usable) << c.score;
}

TEST_F(GeneratorWorld, FirstSpawnOnThe172ndStepThenEvery51Or101Or151) {
    // Six entries of one template fill the list while making the random draw irrelevant. Real
    // birds would disturb the count, since a second bird removes itself.
    ObstacleGenerator* g = makeGenerator(std::vector<std::string>(6, "templates/hazards/squirrel"));
    // 1500 steps leave 1328 after the first spawn, so even at the longest gap of 151 there are
    // eight gaps to collect.
    std::vector<int> at = spawnSteps(*g, 1500);
    ASSERT_GE(at.size(), 6u);
    // The counter starts at -70 and gains 1 a step, so the 172nd step finds it at -70 + 171 = 101,
    // the first value above 100.
    EXPECT_EQ(at[0], 172);
    std::set<int> gaps;
    for (size_t i = 1; i < at.size(); ++i) gaps.insert(at[i] - at[i - 1]);
    // Targets of 50, 100 and 150 are passed one step later, at 51, 101 and 151. Set equality also
    // demands that each of the three turned up.
    EXPECT_EQ(gaps, (std::set<int>{51, 101, 151}));
}

TEST_F(GeneratorWorld, ABoostTriplesThePace) {
    ObstacleGenerator* g = makeGenerator(std::vector<std::string>(6, "templates/hazards/squirrel"));
    // Counter and target at 0 skip the long opening delay. The first spawn then comes almost at
    // once, and only the gaps after it are judged.
    g->IncreasingInt = 0;
    g->TargetInt = 0;
    boost->IsBoosted = true;
    std::vector<int> at = spawnSteps(*g, 900);
    ASSERT_GE(at.size(), 10u);
    std::set<int> gaps;
    for (size_t i = 1; i < at.size(); ++i) gaps.insert(at[i] - at[i - 1]);
    // At 3 a step the counter first exceeds 50 after 17 steps (51), 100 after 34 (102) and 150
    // after 51 (153).
    EXPECT_EQ(gaps, (std::set<int>{17, 34, 51}));
}

TEST_F(GeneratorWorld, TheCounterStandsStillUntilTheRunStarts) {
    ObstacleGenerator* g = makeGenerator();
    gm->IsGameStarted = false;
    // More than twice the 172 steps that the first spawn needs in a started run, so a counter that
    // moved would show.
    frames(400);
    EXPECT_EQ(g->IncreasingInt, -70);
    EXPECT_EQ(hazardsUnder(), 0);
}

// A spawn due in slow motion, while paused or during the count-down renews counter and target but
// creates nothing.
TEST_F(GeneratorWorld, ASpawnDueWhileBlockedRenewsTheCounterAndCreatesNothing) {
    struct Case {
        const char* what;
        float timeScale;
        bool paused;
        bool countingDown;
    };
    ObstacleGenerator* g = makeGenerator();
    frames(1);
    // Each case turns on one obstacle to spawning and sets the other two back, so the cases do not
    // lean on each other's state.
    for (Case c : {Case{"first reward offer", 0.15f, false, false}, Case{"best-score celebration", 0.5f, false, false},
                   Case{"pause panel", 1, true, false}, Case{"count-down", 1, false, true}}) {
        world.time().setTimeScale(c.timeScale);
        pausePanel->setActive(c.paused);
        countDownPanel->setActive(c.countingDown);
        g->TargetInt = 100;
        // One above the target, so the spawn is due on the very next physics step. The loop below
        // ends as soon as that step changes the counter; at a scale of 0.15 a step comes about
        // every seventh frame.
        g->IncreasingInt = 101;
        int before = hazardsUnder();
        while (g->IncreasingInt == 101) frames(1);   // slow motion: a step every few frames
        // The blocked spawn is spent, not postponed: if the counter stayed at 101, a hazard would
        // appear the moment the block ended.
        EXPECT_EQ(g->IncreasingInt, 1) << c.what;
        EXPECT_TRUE(g->TargetInt == 50 || g->TargetInt == 100 || g->TargetInt == 150) << c.what;
        // One more frame, in which a copy created late would still be caught.
        frames(1);
        EXPECT_EQ(hazardsUnder(), before) << c.what;
    }
    // Back to normal, the same due spawn creates one.
    world.time().setTimeScale(1);
    pausePanel->setActive(false);
    countDownPanel->setActive(false);
    // 1000 lies above every possible target, so the spawn is due whichever of 50, 100 or 150 was
    // drawn last.
    g->IncreasingInt = 1000;
    int before = hazardsUnder();
    frames(1);
    EXPECT_EQ(hazardsUnder(), before + 1);
}

TEST_F(GeneratorWorld, EachBandDrawsOnlyFromItsLeadingTemplates) {
    struct Case {
        float score;
        std::set<std::string> names;
    };
    // These are the names of the templates' root objects, which differ from the file names:
    // spike_ninja has the root "1.SpikeNinja".
    const std::set<std::string> two = {"Squirrel", "Bird"};
    std::set<std::string> three = two, four = two, six = two;
    three.insert("1.SpikeNinja");
    four.insert({"1.SpikeNinja", "Roof"});
    six.insert({"1.SpikeNinja", "Roof", "BombNinja", "RunningNinja"});
    ObstacleGenerator* g = makeGenerator();
    frames(1);
    // The result is dropped on purpose: the call marks whatever is already under the parent as
    // seen, so that only later copies count as drawn.
    fresh();
    for (const Case& c : {Case{300, two}, Case{600, two}, Case{1000, three}, Case{1500, three}, Case{6000, four},
                          Case{0, six}, Case{7000, six}}) {
        std::set<std::string> drawn;
        // With even odds among six templates, a given one would stay away from 120 draws about
        // three times in ten billion, so a missing name points at the band and not at luck.
        for (int i = 0; i < 120; ++i) {
            // Set on every pass, so that the score is the band's own value when the spawn comes
            // due, whatever the frames before did to it.
            gm->ScoreInt = c.score;
            g->IncreasingInt = 1000;
            frames(1);
            for (GameObject* o : fresh())
                if (!o->getComponent<ShildController>()) drawn.insert(o->name());
            // Keep the shaft empty so one bird never stops the next from showing.
            for (GameObject* o : parent->children()) world.destroy(o);
            // Lets the destroyed objects leave. No hazard can come due in this frame, because the
            // spawn just before has put the counter back to 1.
            frames(1);
        }
        // Equality checks both directions: no template beyond the band was drawn, and none within
        // it was left out.
        EXPECT_EQ(drawn, c.names) << c.score;
    }
}

TEST_F(GeneratorWorld, ACopyLandsTenAboveTheFollowedObjectAtItsOwnHorizontalPlace) {
    ObstacleGenerator* g = makeGenerator(std::vector<std::string>(6, "templates/hazards/roof"));
    // Offset on all three axes, so the result shows which of them the copy takes from its parent.
    parent->transform().setLocalPosition({0.5f, -4, 2});
    player->transform().setLocalPosition({0, 3.25f, 0});
    frames(1);
    g->IncreasingInt = 1000;
    frames(1);
    std::vector<GameObject*> made = fresh();
    ASSERT_EQ(made.size(), 1u);
    Vec3 at = made[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.5f);   // the template's own x (0) under the parent
    // 3.25 + 10 in world space. Were the height taken relative to the parent at -4, this would be
    // 9.25.
    EXPECT_FLOAT_EQ(at.y, 13.25f);
    // The parent's z of 2 does not carry over, unlike its x.
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_EQ(made[0]->parent(), parent);
}

TEST_F(GeneratorWorld, ShieldTimerFirstFiresAfter9To18sThenEvery12To20s) {
    makeGenerator();
    gm->IsGameStarted = false;   // the timer runs whether or not a run is in progress
    std::vector<double> at;
    // 120 seconds of game time. Five pickups need at most 18 + 4 * 20 = 98 seconds, so the
    // assertion below holds for the slowest draws too.
    for (int f = 0; f < 60 * 120; ++f) {
        frames(1);
        // Asked after every frame, because a pickup that loses to the first one is gone too soon
        // to be counted at the end.
        for (GameObject* o : fresh())
            if (o->getComponent<ShildController>()) at.push_back(world.time().time());
    }
    ASSERT_GE(at.size(), 5u);
    EXPECT_GE(at[0], 9.0 - 1e-6);
    // The timer can fire only on a frame, so a measured time may lie up to one frame, 1/60 s, past
    // the drawn one.
    EXPECT_LE(at[0], 18.0 + 1.0 / 60);
    for (size_t i = 1; i < at.size(); ++i) {
        // The slack is needed on the lower bound as well: if the earlier firing was seen late, the
        // measured gap comes out short by up to a frame.
        EXPECT_GE(at[i] - at[i - 1], 12.0 - 1.0 / 60) << i;
        EXPECT_LE(at[i] - at[i - 1], 20.0 + 1.0 / 60) << i;
    }
    // Only the first pickup stays; every later one lost to it on its first frame.
    int pickups = 0;
    for (GameObject* o : parent->children())
        if (!o->removed() && o->getComponent<ShildController>()) ++pickups;
    EXPECT_EQ(pickups, 1);
}

TEST_F(GeneratorWorld, ShieldTimerSkipsWhileBlockedAndKeepsFiring) {
    ObstacleGenerator* g = makeGenerator();
    frames(1);
    pausePanel->setActive(true);
    // Replaces the drawn delay of at least 9 seconds with one of half a second. The timer is known
    // by its method name, so both calls and the check below must spell it alike.
    world.cancelInvoke(g, "ShildSpawnWait");
    g->invoke("ShildSpawnWait", 0.5f);
    // 40 frames are 0.67 s, past the half second. The hazard counter has only climbed from -70 to
    // about -30 by then, so no hazard could confuse the check either.
    frames(40);
    EXPECT_TRUE(fresh().empty());
    EXPECT_TRUE(g->isInvoking("ShildSpawnWait"));   // re-armed all the same
}

TEST_F(GeneratorWorld, DestroyAllObstacleClearsHazardsAndPickupsATenthOfASecondLater) {
    ObstacleGenerator* g = makeGenerator();
    g->DestroyAllObstacle();   // nothing under the parent yet: nothing happens
    frames(1);
    for (int i = 0; i < 3; ++i) {
        // Makes a hazard due at once, one per frame.
        g->IncreasingInt = 1000;
        frames(1);
    }
    // Placed by hand, since the timer would not bring a pickup for at least 9 seconds.
    world.instantiate(g->ShildObj.get(), parent);
    frames(1);
    // Four objects were made, but a bird drawn while another lives removes itself, so the bound is
    // three.
    ASSERT_GE(parent->childCount(), 3);
    g->DestroyAllObstacle();
    frames(5);   // 0.083 s
    EXPECT_GE(parent->childCount(), 3);
    frames(2);   // 0.117 s
    EXPECT_EQ(parent->childCount(), 0);
}

// ---- the shield pickup

class PickupWorld : public GeneratorWorld {
protected:
    // Puts the pickup at the top level, without a generator. Its height is set before its first
    // frame runs, which is when it decides whether to stay, and the turn it received at creation
    // is kept.
    GameObject* pickup(float y) {
        GameObject* p = world.instantiate(tpl("templates/hazards/shield_pickup").get());
        p->transform().setPosition({0, y, 0});
        return p;
    }
};

TEST_F(PickupWorld, TheOlderPickupWinsAndTheRegistrationClearsWhenItGoes) {
    GameObject* first = pickup(5);
    // The first pickup needs a frame of its own to register before a rival appears.
    frames(1);
    // Held through an ObjectRef, which turns false once the object is gone; a plain pointer could
    // not be asked afterwards.
    ObjectRef second = pickup(6);
    frames(1);
    EXPECT_FALSE(first->removed());
    EXPECT_FALSE(second);
    EXPECT_EQ(ShildController::Instance.get(), first->getComponent<ShildController>());
    world.destroy(first);
    frames(1);
    EXPECT_EQ(ShildController::Instance.get(), nullptr);
    // A registration left over from the first pickup would make this one remove itself.
    GameObject* third = pickup(7);
    frames(1);
    EXPECT_EQ(ShildController::Instance.get(), third->getComponent<ShildController>());
}

TEST_F(PickupWorld, APickupVanishesOnItsFirstFrameWhenThePlayerIsShielded) {
    // Set before the pickup exists, because the shield is looked at on the pickup's first frame.
    collider->IsShilded = true;
    ObjectRef p = pickup(5);
    frames(1);
    EXPECT_FALSE(p);
}

TEST_F(PickupWorld, APickupExactly61BelowThePlayerStaysAndOneFurtherGoes) {
    // At height 0 the gap equals the player's height exactly, so no rounding blurs the limit: 6.1
    // is still allowed, 6.11 is not.
    ObjectRef p = pickup(0);
    player->transform().setLocalPosition({0, 6.1f, 0});
    frames(3);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->removed());
    player->transform().setLocalPosition({0, 6.11f, 0});
    frames(1);
    EXPECT_FALSE(p);
}

TEST_F(PickupWorld, PickupsComeOnEitherSide) {
    std::set<int> sides;
    // With even odds, 24 pickups all on one side would happen about once in eight million runs.
    for (int i = 0; i < 24; ++i) {
        GameObject* p = pickup(3);
        Vec3 e = p->transform().localEulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
        // The absolute value folds -180 and 180 into one, and rounding takes up float noise, so
        // 179.9999 counts as 180.
        sides.insert(static_cast<int>(std::lround(std::abs(e.y))));
        // Its sprite lands near one wall or the other.
        float x = p->find("Float/Shield")->transform().position().x;
        EXPECT_NEAR(std::abs(x), 1.4f, 1e-4);
        // The old pickup has to go before the next one comes, or it would win and the new one
        // would remove itself.
        world.destroy(p);
        frames(1);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 180}));
}

// ---- content errors

// A scratch content folder: the real one's assets and templates, and a play scene of our own.
class GeneratorContent : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineTypes();
        game::registerGameTypes();
        // Named "content" like the real one, so that lines read "content/scenes/Play.json: ...".
        scratch = std::filesystem::temp_directory_path() /
                  ("skyvolt-hazards-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The scratch folder above it carries the process id and the test name, so test processes
        // running side by side do not share files.
        root = scratch / "content";
        // Clears what an interrupted run may have left behind; a folder that does not exist is no
        // error.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(root / "scenes");
        // Links instead of copies, so the scene loads against the shipped assets as they are now.
        for (const char* entry : {"sprites", "audio", "animations", "fonts.json"})
            std::filesystem::create_symlink(HazardContent() / entry, root / entry);
        // The real templates, and beside them (never inside the real folder) broken ones of our own.
        std::filesystem::create_directories(root / "templates/broken");
        // The entries are linked one by one because `templates` must be a real folder here. If it
        // were itself a link, the broken templates would be written into the shipped content.
        for (const auto& entry : std::filesystem::directory_iterator(HazardContent() / "templates"))
            std::filesystem::create_symlink(entry.path(), root / "templates" / entry.path().filename());
        // Its Animator has no "enabled": false, so the dive would begin at creation. That is the
        // fault the test below expects to be named.
        std::ofstream(root / "templates/broken/diving_bird.json") << R"({"root": {
          "name": "Bird", "components": [{"type": "BirdController"}, {"type": "Animator", "clip": "hazards/bird_dive"}],
          "children": [{"name": "Body", "children": [{"name": "Bird", "tag": "Bird",
                                                      "components": [{"type": "CircleCollider"}]}]},
                       {"name": "Hit", "active": false}]}})";
        // The inner "Squirrel" object has no tag, which the loader reports as "Untagged".
        std::ofstream(root / "templates/broken/untagged_squirrel.json") << R"({"root": {
          "name": "Squirrel", "components": [{"type": "SquirrelController"}],
          "children": [{"name": "Squirrel", "components": [{"type": "BoxCollider"}]}, {"name": "Hit", "active": false}]}})";
        std::ofstream(root / "build.json") << R"({"scenes": ["Play"]})";
    }
    // remove_all deletes the links themselves and does not follow them, so the real content stays
    // untouched.
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // Loads a scene with a player and one generator entry (its JSON), plus `extra` root objects.
    bool load(const std::string& generatorEntry, const std::string& extra = "") {
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before the library reads it. A non-empty `extra` must end with a comma, as
        // the generator entry follows directly.
        std::ofstream(root / "scenes/Play.json") << R"({"objects": [{"name": "Player", "tag": "Player"},)" << extra
                                                  << generatorEntry << "]}";
        // A new library for each load, so that templates kept by the one before cannot hide what
        // is on disk. It must be installed before the world is asked for the scene.
        library = std::make_unique<ContentLibrary>(root);
        library->install(world);
        return world.loadSceneNow("Play");
    }

    std::filesystem::path scratch;
    std::filesystem::path root;
    World world;
    std::unique_ptr<ContentLibrary> library;
};

// `list`, `pickup` and `follow` are inserted as raw JSON: a path brings its own quotes, and a bare
// null becomes a JSON null. `name` is the exception and is quoted here.
std::string generator(const std::string& list, const std::string& pickup = R"("templates/hazards/shield_pickup")",
                      const std::string& follow = R"("/Player")", const std::string& name = "ObstacleParent") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ObstacleGenerator", "ObjectList": )" + list +
           R"(, "ShildObj": )" + pickup + R"(, "ObjToFollow": )" + follow + "}]}";
}

// The same six templates in the same order as kHazards, written as JSON for a scene file.
const std::string kSix = R"(["templates/hazards/squirrel", "templates/hazards/bird", "templates/hazards/spike_ninja",
  "templates/hazards/roof", "templates/hazards/bomb_ninja", "templates/hazards/running_ninja"])";

TEST_F(GeneratorContent, TheRealTemplatesLoad) {
    LogCapture log;
    EXPECT_TRUE(load(generator(kSix)));
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(GeneratorContent, ABrokenGeneratorStopsTheSceneWithOneLine) {
    struct Case {
        const char* what;
        std::string scene;
        const char* line;
    };
    // Every entry is a proper hazard, so the only fault is the count.
    const std::string four = R"(["templates/hazards/squirrel", "templates/hazards/bird", "templates/hazards/roof",
      "templates/hazards/roof"])";
    // Entries are counted from 0 in the messages, so the third one is "entry 2".
    const std::string withPart = R"(["templates/hazards/squirrel", "templates/hazards/bird", "templates/part",
      "templates/hazards/roof", "templates/hazards/bomb_ninja", "templates/hazards/running_ninja"])";
    const std::string withNull = R"(["templates/hazards/squirrel", null, "templates/hazards/spike_ninja",
      "templates/hazards/roof", "templates/hazards/bomb_ninja", "templates/hazards/running_ninja"])";
    const std::string pickup = R"("templates/hazards/shield_pickup")";
    const std::string diving = R"(["templates/hazards/squirrel", "templates/hazards/bird", "templates/hazards/roof",
      "templates/broken/diving_bird", "templates/hazards/bomb_ninja", "templates/hazards/running_ninja"])";
    // The roof stands in twice to keep the count at six, which leaves the missing tag as the only
    // fault.
    const std::string untagged = R"(["templates/broken/untagged_squirrel", "templates/hazards/bird",
      "templates/hazards/roof", "templates/hazards/roof", "templates/hazards/bomb_ninja", "templates/hazards/running_ninja"])";
    // Each scene breaks one rule and keeps the others. Most expected texts are only part of the
    // logged line; the first and the last also pin the scene file and the object's path at its
    // start.
    for (const Case& c : {
             Case{"four templates", generator(four),
                  "content/scenes/Play.json: /ObstacleParent: ObstacleGenerator.ObjectList: needs at least 6 "
                  "templates, has 4"},
             Case{"not a hazard", generator(withPart),
                  "ObstacleGenerator.ObjectList: entry 2 (content/templates/part.json): carries no hazard component"},
             Case{"a null entry", generator(withNull), "ObstacleGenerator.ObjectList: entry 1 is null"},
             Case{"a bird diving from the start", generator(diving),
                  "ObstacleGenerator.ObjectList: entry 3 (content/templates/broken/diving_bird.json): /: the "
                  "Animator (the dive) must be switched off at first"},
             Case{"an untagged squirrel", generator(untagged),
                  "ObstacleGenerator.ObjectList: entry 0 (content/templates/broken/untagged_squirrel.json): "
                  "/Squirrel must be tagged \"Squirrel\", is \"Untagged\""},
             Case{"no pickup", generator(kSix, "null"),
                  "ObstacleGenerator.ShildObj: no shield pickup template set"},
             Case{"a hazard as pickup", generator(kSix, R"("templates/hazards/roof")"),
                  "ObstacleGenerator.ShildObj: content/templates/hazards/roof.json: carries no ShildController"},
             Case{"nothing to follow", generator(kSix, pickup, "null"),
                  "ObstacleGenerator.ObjToFollow: no object to follow set"},
             Case{"no ObstacleParent", generator(kSix, pickup, R"("/Player")", "Spawner"),
                  "content/scenes/Play.json: /Spawner: ObstacleGenerator.ObstacleParent: the scene has no active "
                  "object named \"ObstacleParent\""},
         }) {
        // Made anew for each case, so errors from the case before are not counted again.
        LogCapture log;
        EXPECT_FALSE(load(c.scene)) << c.what;
        EXPECT_TRUE(log.contains(c.line)) << c.what << "\n"
                                          << (log.lines().empty() ? std::string("(no line)") : log.lines()[0].text);
        int errors = 0;
        // The comparison adds 1 for an error and 0 for any other level, so warnings would not
        // upset the count.
        for (const auto& line : log.lines()) errors += line.level == LogLevel::Error;
        // One fault must give one error: a second line would mean that loading went on, or
        // reported the same fault twice.
        EXPECT_EQ(errors, 1) << c.what;
    }
}

}  // namespace
