/*
 * Counts physics steps while the run is on and places a random hazard above the followed object
 * each time the count passes TargetInt. The score decides how many templates are in the draw.
 * Shield pickups come on a timer of their own, which sets itself again after each turn. Both go
 * through Place and end up under ObstacleParent, where DestroyAllObstacle finds them. awake checks
 * the content that the other methods count on.
 */
#include "game/hazards/ObstacleGenerator.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/reflect/FieldRange.h"
#include "game/core/GameManager.h"
#include "game/hazards/HazardLayout.h"
#include "game/state/RunState.h"

namespace {
constexpr float kSpawnAbove = 10.0f;
constexpr int kStepsPerTick = 1;
constexpr int kBoostedStepsPerTick = 3;
constexpr size_t kMinTemplates = 6;
constexpr float kClearDelay = 0.1f;

// The template's file (or its name when built in code), for messages.
std::string FileOf(const eng::GameObject& tpl) { return tpl.contentFile().empty() ? tpl.name() : tpl.contentFile(); }
// The spawn counter counts physics steps: a day of them at 60 a second is far past any run.
constexpr double kStepsADay = 24.0 * 60 * 60 * 60;
}  // namespace

void ObstacleGenerator::reflect(eng::TypeBuilder<ObstacleGenerator>& t) {
    t.field("ObjectList", &ObstacleGenerator::ObjectList)
        .field("ShildObj", &ObstacleGenerator::ShildObj)
        .field("ObjToFollow", &ObstacleGenerator::ObjToFollow)
        .privateField("ObstacleParent", &ObstacleGenerator::ObstacleParent)
        .field("IncreasingInt", &ObstacleGenerator::IncreasingInt, eng::FieldRange{-kStepsADay, kStepsADay})
        .field("TargetInt", &ObstacleGenerator::TargetInt, eng::FieldRange{0, kStepsADay})
        .method("DestroyAllObstacle", &ObstacleGenerator::DestroyAllObstacle)
        .method("ShildSpawnWait", &ObstacleGenerator::ShildSpawnWait);
}

// Templates are taken from the front of ObjectList, so its order decides which hazards come in
// first: a score of 600 draws from entries 0 and 1, and 601 adds entry 2.
int ObstacleGenerator::UsableCount(float score) {
    if (score > 0 && score <= 600) return 2;
    if (score > 600 && score <= 1500) return 3;
    if (score > 1500 && score <= 6000) return 4;
    return 6;   // score 0 or below, or above 6000
}

// The run needs all of these; a scene without them must not load rather than fail mid-run.
void ObstacleGenerator::awake() {
    if (ObjectList.size() < kMinTemplates)
        eng::reportContentError(*this, "ObjectList",
                                "needs at least 6 templates, has " + std::to_string(ObjectList.size()));
    for (size_t i = 0; i < ObjectList.size(); ++i) {
        eng::GameObject* tpl = ObjectList[i].get();
        std::string entry = "entry " + std::to_string(i);
        if (!tpl)
            eng::reportContentError(*this, "ObjectList", entry + " is null");
        else if (std::string why = HazardLayout::CheckHazard(*tpl); !why.empty())
            eng::reportContentError(*this, "ObjectList", entry + " (" + FileOf(*tpl) + "): " + why);
    }
    if (eng::GameObject* tpl = ShildObj.get()) {
        if (std::string why = HazardLayout::CheckPickup(*tpl); !why.empty())
            eng::reportContentError(*this, "ShildObj", FileOf(*tpl) + ": " + why);
    } else {
        eng::reportContentError(*this, "ShildObj", "no shield pickup template set");
    }
    if (!ObjToFollow) eng::reportContentError(*this, "ObjToFollow", "no object to follow set");
    if (!world().find("ObstacleParent"))
        eng::reportContentError(*this, "ObstacleParent", "the scene has no active object named \"ObstacleParent\"");
}

void ObstacleGenerator::start() {
    // Kept as a handle, and tested again at each use. awake only checks that the object is there.
    ObstacleParent = world().find("ObstacleParent");
    invoke("ShildSpawnWait", world().random().range(9.0f, 18.0f));
}

void ObstacleGenerator::fixedUpdate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->IsGameStarted) return;
    // Tested before the step is added, and the count must exceed the target: after a target of 50
    // is set, the next spawn comes 51 steps later, or 17 when boosted throughout.
    if (IncreasingInt > TargetInt) SpawnNewObstacle();
    IncreasingInt += RunState::Boosted() ? kBoostedStepsPerTick : kStepsPerTick;
}

void ObstacleGenerator::SpawnNewObstacle() {
    // Gives 1, 2 or 3, so the target is 50, 100 or 150 steps.
    int n = world().random().range(1, 4);
    TargetInt = 50 * n;
    // Reset whether or not anything is placed, so a skipped spawn waits out a whole new interval
    // instead of being tried at the next step.
    IncreasingInt = 0;
    // Slow motion (the reward offer, the best-score celebration) skips the spawn altogether.
    if (world().time().timeScale() == 1.0f) SpawnObstacle();
}

bool ObstacleGenerator::Blocked() const { return RunState::Paused() || RunState::CountDownShowing(); }

void ObstacleGenerator::SpawnObstacle() {
    if (Blocked()) return;
    GameManager* gm = GameManager::Instance.get();
    float score = gm ? gm->ScoreInt : 0;
    int count = UsableCount(score);
    // Keeps the draw inside a short list: a count of 6 with four templates becomes 4.
    if (static_cast<size_t>(count) > ObjectList.size()) count = static_cast<int>(ObjectList.size());
    if (count <= 0) return;   // reported when the scene loaded
    // The upper bound is left out, so the largest index is count - 1.
    int index = world().random().range(0, count);
    Place(ObjectList[static_cast<size_t>(index)]);
}

void ObstacleGenerator::Place(const eng::TemplateRef& tpl) {
    eng::GameObject* follow = ObjToFollow.get();
    eng::GameObject* parent = ObstacleParent.get();
    if (!tpl || !follow || !parent) return;   // each reported when the scene loaded
    float y = follow->transform().position().y + kSpawnAbove;
    eng::GameObject* copy = world().instantiate(tpl.get(), parent);
    if (!ENG_ASSERT(copy, "a template that exists always gives a copy")) return;
    // Read from the copy after it was put under its parent, so its own x is kept while the height
    // and depth are replaced.
    eng::Vec3 placed = copy->transform().position();
    copy->transform().setPosition({placed.x, y, 0});
}

void ObstacleGenerator::ShildSpawnWait() {
    if (world().time().timeScale() == 1.0f && !Blocked()) Place(ShildObj);
    // Set again even when the pickup was skipped, since this call is all that keeps the timer
    // going. A skipped pickup is not made up for: the next chance comes 12 to 20 seconds later.
    invoke("ShildSpawnWait", world().random().range(12.0f, 20.0f));
}

// Clears shield pickups along with hazards, as both have the same parent. The objects stay for
// another 0.1 seconds, so callers must not expect the shaft to be empty on return.
void ObstacleGenerator::DestroyAllObstacle() {
    eng::GameObject* parent = ObstacleParent.get();
    if (!parent) return;
    std::vector<eng::GameObject*> children = parent->children();   // counted once, before any goes
    for (eng::GameObject* child : children) world().destroy(child, kClearDelay);
}
