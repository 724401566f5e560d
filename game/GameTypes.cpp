/*
 * Enters the game's component classes in the engine's type registry, each under a text equal to
 * its class name, then states which component each of two scenes is built around. The one function
 * here keeps no state of its own: what it fills is the registry's shared instance. Scenes can name
 * a component only once this has run, so it belongs before the first scene load. The two
 * requirements at the end refer to components by the same texts that the registrations use.
 */
#include "game/GameTypes.h"

#include "engine/content/SceneNeeds.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppLovinManager.h"
#include "game/ads/UnityAds.h"
#include "game/audio/AListener.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/audio/SoundController.h"
#include "game/audio/VibrationController.h"
#include "game/boosts/BoostController.h"
#include "game/boosts/FirstRewardOption.h"
#include "game/boosts/HighScoreManage.h"
#include "game/core/CameraFollower.h"
#include "game/core/CountDownAnim.h"
#include "game/core/GameManager.h"
#include "game/core/MyFollower.h"
#include "game/core/ParallaxBG.h"
#include "game/core/PartController.h"
#include "game/core/Rotator.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/ObstacleGenerator.h"
#include "game/hazards/RoofController.h"
#include "game/hazards/RunningNinja.h"
#include "game/hazards/ShildController.h"
#include "game/hazards/SpikeNinja.h"
#include "game/hazards/SquirrelController.h"
#include "game/player/Detect_ColliderOverlap.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/screens/HomeController.h"
#include "game/screens/Loader.h"
#include "game/screens/PanelSwitch.h"
#include "game/screens/ShopItem.h"
#include "game/screens/TapHint.h"
#include "game/screens/UIManager.h"
#include "game/services/PushNotif.h"
#include "game/services/RConfig.h"

namespace game {

void registerGameTypes() {
    // Filled as the game's components land; each entry is `r.registerType<T>("T")`.
    [[maybe_unused]] auto& r = eng::TypeRegistry::instance();
    // A new component needs its header included above and one line here. The template argument and
    // the text are written separately, so the compiler does not notice a text that differs from
    // the class name.
    r.registerType<AdsManager>("AdsManager");
    r.registerType<AdmobManager>("AdmobManager");
    r.registerType<AppLovinManager>("AppLovinManager");
    r.registerType<UnityAds>("UnityAds");
    r.registerType<AListener>("AListener");
    r.registerType<GamePlaySoundManager>("GamePlaySoundManager");
    r.registerType<SoundController>("SoundController");
    r.registerType<VibrationController>("VibrationController");
    r.registerType<BoostController>("BoostController");
    r.registerType<FirstRewardOption>("FirstRewardOption");
    r.registerType<HighScoreManage>("HighScoreManage");
    r.registerType<CameraFollower>("CameraFollower");
    r.registerType<CountDownAnim>("CountDownAnim");
    r.registerType<GameManager>("GameManager");
    r.registerType<MyFollower>("MyFollower");
    r.registerType<ParallaxBG>("ParallaxBG");
    r.registerType<PartController>("PartController");
    r.registerType<Rotator>("Rotator");
    r.registerType<BirdController>("BirdController");
    r.registerType<ObstacleGenerator>("ObstacleGenerator");
    r.registerType<RoofController>("RoofController");
    r.registerType<RunningNinja>("RunningNinja");
    // The text keeps the class's own spelling, "ShildController", and a scene has to name it
    // letter for letter.
    r.registerType<ShildController>("ShildController");
    r.registerType<SpikeNinja>("SpikeNinja");
    r.registerType<SquirrelController>("SquirrelController");
    r.registerType<Detect_ColliderOverlap>("Detect_ColliderOverlap");
    r.registerType<PlayerCollider>("PlayerCollider");
    r.registerType<PlayerController>("PlayerController");
    r.registerType<UIManager>("UIManager");
    r.registerType<HomeController>("HomeController");
    r.registerType<Loader>("Loader");
    r.registerType<PanelSwitch>("PanelSwitch");
    r.registerType<ShopItem>("ShopItem");
    r.registerType<TapHint>("TapHint");
    r.registerType<RConfig>("RConfig");
    r.registerType<PushNotif>("PushNotif");

    // The scenes the game loads by name, and what each is built around: without it they could
    // only stand still.
    eng::SceneNeeds::require("2.Home", "HomeController", "the home scene");
    // The component is given as plain text that has to match a registration above, here
    // "GameManager"; changing only one of the two still compiles. The number is part of the
    // scene's name: "3.GamePlay", not "GamePlay".
    eng::SceneNeeds::require("3.GamePlay", "GameManager", "the play scene");
}

}  // namespace game
