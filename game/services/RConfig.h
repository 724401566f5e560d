#pragma once
// The remote configuration of the launch: the values other parts of the game read through `rC`
// (ads on or off, provider lists, the live version for the update prompt, the review prompt's
// threshold and text). Until the values are fetched and published they hold what the scene sets.
//
// One instance lives for the whole launch: the first one created takes `rC` and survives scene
// loads; any later one (its scene loaded again) removes its own object. Put it on a root object.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class RConfig : public eng::Component {
public:
    static inline eng::Ref<RConfig> rC;
    bool TestMode = false;
    std::string Current_Version;
    bool AdStatus = false;
    bool AskForUpdate = false;
    std::string AppOpen_by;
    std::string Banner_by;
    std::string InterAd_by;
    std::string RewardAd_by;
    int ShowReviewAfter = 0;
    std::string ReviewPopText;

    void awake() override;
    static void reflect(eng::TypeBuilder<RConfig>& t);
};
