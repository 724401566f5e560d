#include "game/boosts/HighScoreManage.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/state/StoredPrefs.h"

namespace {
constexpr float kBelowBest = 2.0f;      // the marker stands this far below the best's height
constexpr float kReachAhead = 3.0f;     // the celebration starts this far below the marker
constexpr float kStepSeconds = 0.1f;    // game time between two effects
constexpr int kScorePerUnit = 10;
}  // namespace

void HighScoreManage::reflect(eng::TypeBuilder<HighScoreManage>& t) {
    t.privateField("SlowMotionTimeScale", &HighScoreManage::SlowMotionTimeScale)
        .privateField("StartTimeScale", &HighScoreManage::StartTimeScale)
        .privateField("startFixedDeltaTime", &HighScoreManage::startFixedDeltaTime)
        .privateField("Player", &HighScoreManage::Player)
        .privateField("LoopOnce", &HighScoreManage::LoopOnce);
}

void HighScoreManage::awake() {
    if (gameObject().childCount() < 1 + kEffects)
        eng::reportContentError(*this, "children",
                                "needs its look and 11 effects (12 children), has " +
                                    std::to_string(gameObject().childCount()));
    else if (!world().findWithTag("Player"))
        eng::reportContentError(*this, "Player", "the scene has no object tagged \"Player\"");
}

void HighScoreManage::onEnable() {
    const int best = StoredPrefs::HighScore();
    if (best == 0) {
        world().destroy(&gameObject());   // no best yet: nothing to mark
        return;
    }
    const float height = static_cast<float>(best / kScorePerUnit);
    transform().setPosition({0, height - kBelowBest, 0});
}

void HighScoreManage::start() {
    Player = world().findWithTag("Player");
    StartTimeScale = world().time().timeScale();
    startFixedDeltaTime = world().time().fixedDeltaTime();
}

void HighScoreManage::update() {
    eng::GameObject* player = Player.get();
    if (!player || LoopOnce) return;
    if (transform().position().y - player->transform().position().y <= kReachAhead) {
        LoopOnce = true;
        PartiWait();
    }
}

void HighScoreManage::StartSlowMotion() {
    world().time().setTimeScale(SlowMotionTimeScale);
    world().time().setFixedDeltaTime(startFixedDeltaTime * SlowMotionTimeScale);
}

void HighScoreManage::StopSlowMotion() {
    world().time().setTimeScale(StartTimeScale);
    world().time().setFixedDeltaTime(startFixedDeltaTime);
}

// Eleven steps, 0.1 s of game time apart: each sounds and shows the next effect. The slow motion
// covers the first ten waits and is lifted before the last step.
void HighScoreManage::PartiWait() {
    eng::Routine steps;
    for (int i = 0; i <= 10; ++i) {
        steps.then([this, i] {
            if (i == 0) StartSlowMotion();
            if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnHighScore();
            if (eng::GameObject* effect = gameObject().child(i + 1)) effect->setActive(true);
        });
        steps.wait(kStepSeconds);
        if (i == 9) steps.then([this] { StopSlowMotion(); });
    }
    world().startRoutine(this, std::move(steps));
}
