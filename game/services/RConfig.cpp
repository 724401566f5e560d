#include "game/services/RConfig.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/GameObject.h"
#include "game/state/StoredPrefs.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int kFirstRunMark = 10;   // "Temp_N" before the first-run work
constexpr int kFirstRunDone = 100;
}  // namespace

void RConfig::reflect(eng::TypeBuilder<RConfig>& t) {
    t.staticField("rC", &RConfig::rC)
        .field("TestMode", &RConfig::TestMode)
        .field("Current_Version", &RConfig::Current_Version)
        .field("AdStatus", &RConfig::AdStatus)
        .field("AskForUpdate", &RConfig::AskForUpdate)
        .field("AppOpen_by", &RConfig::AppOpen_by)
        .field("Banner_by", &RConfig::Banner_by)
        .field("InterAd_by", &RConfig::InterAd_by)
        .field("RewardAd_by", &RConfig::RewardAd_by)
        .field("ShowReviewAfter", &RConfig::ShowReviewAfter, eng::FieldRange{0, 1000000})
        .field("ReviewPopText", &RConfig::ReviewPopText);
}

void RConfig::awake() {
    if (gameObject().parent())
        eng::ContentError::report(world(), gameObject().contentFile(), gameObject().path(), "RConfig",
                                  "must sit on a root object, the only kind that survives scene loads");
    RConfig* live = rC.get();
    if (live && live != this && !live->removed()) {
        world().destroy(&gameObject());
    } else {
        rC = this;
        gameObject().setSurvivesSceneLoad(true);
    }
    world().device().setTargetFrameRate(kFrameRate);
    world().device().setScreenNeverSleeps(true);
    if (StoredPrefs::TempN() == kFirstRunMark) {
        StoredPrefs::SetTempN(kFirstRunDone);
        StoredPrefs::SetTempMusic(1);
    }
}
