#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/audio/AListener.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/audio/SoundController.h"
#include "game/audio/VibrationController.h"
#include "game/boosts/BoostController.h"
#include "game/core/CameraFollower.h"
#include "game/core/CountDownAnim.h"
#include "game/core/GameManager.h"
#include "game/core/MyFollower.h"
#include "game/core/ParallaxBG.h"
#include "game/core/PartController.h"
#include "game/core/Rotator.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIManager.h"

namespace game {

void registerGameTypes() {
    // Filled as the game's components land; each entry is `r.registerType<T>("T")`.
    [[maybe_unused]] auto& r = eng::TypeRegistry::instance();
    r.registerType<AdsManager>("AdsManager");
    r.registerType<AListener>("AListener");
    r.registerType<GamePlaySoundManager>("GamePlaySoundManager");
    r.registerType<SoundController>("SoundController");
    r.registerType<VibrationController>("VibrationController");
    r.registerType<BoostController>("BoostController");
    r.registerType<CameraFollower>("CameraFollower");
    r.registerType<CountDownAnim>("CountDownAnim");
    r.registerType<GameManager>("GameManager");
    r.registerType<MyFollower>("MyFollower");
    r.registerType<ParallaxBG>("ParallaxBG");
    r.registerType<PartController>("PartController");
    r.registerType<Rotator>("Rotator");
    r.registerType<PlayerCollider>("PlayerCollider");
    r.registerType<PlayerController>("PlayerController");
    r.registerType<UIManager>("UIManager");
}

}  // namespace game
