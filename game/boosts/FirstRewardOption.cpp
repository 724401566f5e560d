/*
 * Offers one randomly drawn booster while play is slowed, and hands it over if the ad pays out.
 * The drawn index ties everything together: it picks the picture, the sound and the boost, so the
 * switches here and the order of AllBoosters must agree. onEnable draws, records the time
 * settings, slows play and schedules the removal; onDisable undoes the slowdown. The ad's callback
 * can arrive before or after that, and both paths end in GrantBooster.
 */
#include "game/boosts/FirstRewardOption.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LiveDispatcher.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"

namespace {
constexpr float kShowSeconds = 0.7f;   // game time the panel stays
}  // namespace

void FirstRewardOption::reflect(eng::TypeBuilder<FirstRewardOption>& t) {
    t.field("MyImg", &FirstRewardOption::MyImg)
        .privateField("SlowMotionTimeScale", &FirstRewardOption::SlowMotionTimeScale)
        .privateField("StartTimeScale", &FirstRewardOption::StartTimeScale)
        .privateField("startFixedDeltaTime", &FirstRewardOption::startFixedDeltaTime)
        .privateField("RandomInt", &FirstRewardOption::RandomInt)
        .field("AllBoosters", &FirstRewardOption::AllBoosters)
        .method("ShowRewardAd", &FirstRewardOption::ShowRewardAd)
        .method("AfterRewardAd", &FirstRewardOption::AfterRewardAd);
}

// The panel starts hidden, so it is checked when the scene loads rather than when first shown.
void FirstRewardOption::onContentLoaded() {
    if (!MyImg) {
        eng::reportContentError(*this, "MyImg", "must be set");
        return;
    }
    if (AllBoosters.size() != kBoosterCount) {
        eng::reportContentError(*this, "AllBoosters",
                                "needs exactly 4 pictures (bomb, spike, bird, squirrel), has " +
                                    std::to_string(AllBoosters.size()));
        return;
    }
    // Reports the first empty entry and stops, so several gaps show up one load at a time.
    for (size_t i = 0; i < AllBoosters.size(); ++i)
        if (!AllBoosters[i]) {
            eng::reportContentError(*this, "AllBoosters", "entry " + std::to_string(i) + " is empty");
            return;
        }
}

void FirstRewardOption::onEnable() {
    const int count = static_cast<int>(AllBoosters.size());
    // With an empty list the index falls back to 0: the bomb sound still plays, and the check
    // against count below skips the picture.
    RandomInt = count > 0 ? world().random().range(0, count) : 0;
    PlayBoosterSound(RandomInt);
    if (RandomInt < count && MyImg) {
        const eng::SpriteAsset* picture = AllBoosters[RandomInt];
        MyImg->sprite = picture;
        // Sizes the image from the sprite's own measurements: a width of 1.5 at 100 pixels per
        // unit gives 150.
        if (picture) MyImg->size = {picture->width * picture->pixelsPerUnit, picture->height * picture->pixelsPerUnit, 0};
    }
    eng::Time& time = world().time();
    // Both values must be recorded before StartSlowMotion, which changes them; it also derives its
    // step from the recorded one, and StopSlowMotion restores from them.
    StartTimeScale = time.timeScale();
    startFixedDeltaTime = time.fixedDeltaTime();
    StartSlowMotion();
    world().destroy(&gameObject(), kShowSeconds);   // in game time, whatever an ad on screen does
}

void FirstRewardOption::ShowRewardAd() {
    AdsManager* ads = LiveDispatcher("booster offer");
    if (!ads) {
        world().time().setTimeScale(1);   // as the dispatcher does when it has no ad to show
        return;
    }
    // The reward goes to the panel while it is there, and past it once it has removed itself: it
    // lives as long as the run's boosts.
    BoostController* boosts = BoostController::Instance.get();
    eng::Ref<FirstRewardOption> panel = this;
    // The index is copied because the callback may run when the panel, and RandomInt with it, is
    // gone.
    const int offered = RandomInt;
    ads->ShowRewardAd(AdsManager::RewardAfter_Method(boosts ? static_cast<eng::Component*>(boosts) : this,
                                                     [panel, offered] {
                                                         FirstRewardOption* p = panel.get();
                                                         // A panel already marked as removed counts as gone,
                                                         // so the reward then goes straight to GrantBooster
                                                         // with the copied index.
                                                         if (p && !p->removed()) p->AfterRewardAd();
                                                         else GrantBooster(offered);
                                                     }));
}

void FirstRewardOption::AfterRewardAd() {
    GrantBooster(RandomInt);
    // Hiding the panel now brings on onDisable at once, so the run is released without waiting for
    // the scheduled removal.
    if (!gameObject().removed()) gameObject().setActive(false);   // its removal stays due
}

// Static, so it works without a panel. The sound is requested even when no BoostController exists,
// and comes on top of the boost sound that StartBoost plays.
void FirstRewardOption::GrantBooster(int index) {
    if (BoostController* boosts = BoostController::Instance.get()) {
        switch (index) {
            case 0: boosts->Boost_BMB(); break;
            case 1: boosts->Boost_SPK(); break;
            case 2: boosts->Boost_BRD(); break;
            case 3: boosts->Boost_SQ(); break;
            default: break;
        }
    }
    PlayBoosterSound(index);
}

void FirstRewardOption::onDisable() {
    GameManager* gm = GameManager::Instance.get();
    // The manager may already be gone or on its way out; the time settings are put back in either
    // case.
    if (gm && !gm->removed()) gm->TopperWait();
    StopSlowMotion();
}

void FirstRewardOption::PlayBoosterSound(int index) {
    GamePlaySoundManager* sound = GamePlaySoundManager::Instance.get();
    if (!sound) return;
    // This order is the reverse of BoostController's Kind: index 0 is the bomb here and the
    // squirrel there, so the two must not be cast into each other.
    switch (index) {
        case 0: sound->OnBombHit(); break;
        case 1: sound->OnSpikeHit(); break;
        case 2: sound->OnBirdHit(); break;
        case 3: sound->OnSquirrelHit(); break;
        default: break;
    }
}

void FirstRewardOption::StartSlowMotion() {
    world().time().setTimeScale(SlowMotionTimeScale);
    // Scaled from the recorded step, not the current one, so a repeated call does not shrink it
    // further: 0.02 s becomes 0.003 s at a scale of 0.15.
    world().time().setFixedDeltaTime(startFixedDeltaTime * SlowMotionTimeScale);
}

void FirstRewardOption::StopSlowMotion() {
    world().time().setTimeScale(StartTimeScale);
    world().time().setFixedDeltaTime(startFixedDeltaTime);
}
