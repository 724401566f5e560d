#pragma once
// The screens laid over a run: the pause panel (whose being shown is the game's pause flag: the
// player, the contacts and the hazards stand still while PausePanel is active; they ask
// RunState::Paused), the save-me offer after a fall (a revive for a rewarded ad, on a five-second
// timer), the fail screen with the run's score and the best, and the top bar's pause and shield
// buttons. Every button's handler is here; leaving the scene always goes through an interstitial
// request whose continuation loads the next scene. The rooms below reach these screens only
// through game/state/ (RunState, RunScreens): this is the top room.
//
// The save-me timer stands still while an ad covers the game (AdsManager::IsAdsRunning), so the
// fail screen never opens behind an ad and a reward that arrives always finds the offer open.
//
// Content: one UIManager in the play scene with every field set and the three panels hidden.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIManager : public eng::Component {
public:
    static inline eng::Ref<UIManager> Instance;
    eng::ObjectRef NewHighScoreText;   // the new-best badge on the fail screen
    eng::Ref<eng::Text> CurrentScore;
    eng::Ref<eng::Text> HighScore;
    static constexpr size_t kScoreLineRoom = 32;
    eng::Ref<eng::Image> SaveFill;       // the save-me timer, full at the start of the offer
    eng::Ref<eng::Text> CountDownText;   // whole seconds left on the save-me timer
    eng::ObjectRef SaveMePanel;
    eng::ObjectRef FailedPanel;
    // Run-once guard of AfterRetry and AfterHome; static, so it keeps its value across scene loads.
    static inline bool islooponce = false;
    eng::Ref<eng::Button> ShieldObj;   // the top bar's shield button (PlayerCollider sets whether it works)
    eng::ObjectRef PausePanel;

    // The camera asks once per fall; the save-me offer (or, offline, the fail screen) follows 1 s later.
    void AskForRevive();
    // The revive: the continuation of the revive ad, and the second half of Continue.
    void AfterRewardAd();

    // Button handlers.
    void OnPause();
    void OnShield();
    void WatchAdToRevive();
    void ReviveNoThanks();
    void Retry();
    void Home();
    void Continue();
    void Restart();
    void OnHome();

    void awake() override;
    void update() override;
    static void reflect(eng::TypeBuilder<UIManager>& t);

private:
    void EnableRevive();
    void DisplayScoreData();
    void AfterRetry();
    void AfterHome();
    void AfterRewardOfShiels();
    void AfterRestart();
    void AfterOnHome();

    // The player has fallen: the top bar's buttons then do nothing (as during the count-down).
    bool PlayerFallen() const;
    void SetTopperShown(bool shown);
    void AskRewarded(void (UIManager::*reward)());
    void AskInterstitial(void (UIManager::*next)());
    void CheckContent();
};
