#pragma once
// The booster offered at the start of a run for a rewarded ad. Showing the panel drops play into
// deep slow motion (time scale 0.15, each physics step shortened by the same factor so the steps
// keep their real-time rate), shows one booster drawn at random with its sound, and removes the
// panel 0.7 s of game time later (about 4.7 s of real time). Taking the offer and watching the ad
// to its reward starts that boost at once. However the panel goes, its going releases the run
// (GameManager::TopperWait) and puts back the time scale and step recorded when it was shown.
//
// The removal comes 0.7 s of game time after showing whatever the ad network does, so a network
// that never reports back cannot hold the run in slow motion; a reward that comes after the panel
// has gone still starts its boost (with its sound), for as long as the run's boosts exist.
//
// Content: on the offer panel, which starts hidden (GameManager.FirstRewardOptionObj shows it);
// AllBoosters holds exactly four pictures, in the order bomb, spike, bird, squirrel.
#include <vector>

#include "engine/content/Assets.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class Image;
}

class FirstRewardOption : public eng::Component {
public:
    static constexpr int kBoosterCount = 4;

    eng::Ref<eng::Image> MyImg;
    std::vector<const eng::SpriteAsset*> AllBoosters;

    // The offer's button: asks for a rewarded ad whose reward is AfterRewardAd.
    void ShowRewardAd();
    // The reward: the offered boost starts (the dispatcher has already set the time scale to 1).
    void AfterRewardAd();

    void onContentLoaded() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(eng::TypeBuilder<FirstRewardOption>& t);

private:
    void StartSlowMotion();
    void StopSlowMotion();
    // The boost of the booster at `index` and its sound event (neither past the fourth).
    static void GrantBooster(int index);
    // The sound event of the booster at `index` (none past the fourth).
    static void PlayBoosterSound(int index);

    float SlowMotionTimeScale = 0.15f;
    float StartTimeScale = 0;
    float startFixedDeltaTime = 0;
    int RandomInt = 0;
};
