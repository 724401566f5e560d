/*
 * Moves a run between its overlays by switching panel objects on and off, reaching the player, the
 * sounds and the game manager through Instance references that may be empty. A fall leads from
 * AskForRevive to the offer, whose timer in update ends in the fail panel unless a rewarded ad
 * brings AfterRewardAd first. Ad requests carry a member function to run afterwards. Without a
 * dispatcher an interstitial's function runs inside the request itself, so a handler must finish
 * its own state changes before asking.
 */
#include "game/screens/UIManager.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/math/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LiveDispatcher.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/core/GameManager.h"
#include "game/hazards/ObstacleGenerator.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/state/RunState.h"
#include "game/state/StoredPrefs.h"

namespace {
constexpr float kReviveDelay = 1.0f;
constexpr float kSaveMeDrainPerSecond = 0.2f;   // a full fill empties in 5 s
// Turns the fill into the seconds shown. It has to stay 1 / kSaveMeDrainPerSecond (1 / 0.2 = 5),
// or the label and the bar would run at different speeds.
constexpr float kSaveMeSeconds = 5.0f;
constexpr const char* kHomeScene = "2.Home";
constexpr const char* kPlayScene = "3.GamePlay";

GamePlaySoundManager* sound() { return GamePlaySoundManager::Instance.get(); }

void buttonSound() {
    if (auto* s = sound()) s->OnButton();
}

void failSound() {
    if (auto* s = sound()) s->OnFailEnable();
}

void show(const eng::ObjectRef& obj, bool shown) {
    if (eng::GameObject* o = obj.get()) o->setActive(shown);
}

// Asks for activity in the hierarchy, so a panel under an inactive parent counts as hidden, as
// does an empty reference.
bool shown(const eng::ObjectRef& obj) {
    eng::GameObject* o = obj.get();
    return o && o->activeInHierarchy();
}
}  // namespace

void UIManager::reflect(eng::TypeBuilder<UIManager>& t) {
    t.staticField("Instance", &UIManager::Instance)
        .field("NewHighScoreText", &UIManager::NewHighScoreText)
        .field("CurrentScore", &UIManager::CurrentScore)
        .field("HighScore", &UIManager::HighScore)
        .field("SaveFill", &UIManager::SaveFill)
        .field("CountDownText", &UIManager::CountDownText)
        .field("SaveMePanel", &UIManager::SaveMePanel)
        .field("FailedPanel", &UIManager::FailedPanel)
        .staticField("islooponce", &UIManager::islooponce)
        .field("ShieldObj", &UIManager::ShieldObj)
        .field("PausePanel", &UIManager::PausePanel)
        .method("AskForRevive", &UIManager::AskForRevive)
        .method("AfterRewardAd", &UIManager::AfterRewardAd)
        .method("OnPause", &UIManager::OnPause)
        .method("OnShield", &UIManager::OnShield)
        .method("WatchAdToRevive", &UIManager::WatchAdToRevive)
        .method("ReviveNoThanks", &UIManager::ReviveNoThanks)
        .method("Retry", &UIManager::Retry)
        .method("Home", &UIManager::Home)
        .method("Continue", &UIManager::Continue)
        .method("Restart", &UIManager::Restart)
        .method("OnHome", &UIManager::OnHome)
        .method("EnableRevive", &UIManager::EnableRevive)
        .method("DisplayScoreData", &UIManager::DisplayScoreData)
        .method("AfterRetry", &UIManager::AfterRetry)
        .method("AfterHome", &UIManager::AfterHome)
        .method("AfterRewardOfShiels", &UIManager::AfterRewardOfShiels)
        .method("AfterRestart", &UIManager::AfterRestart)
        .method("AfterOnHome", &UIManager::AfterOnHome);
}

void UIManager::awake() {
    // Starts the scene at normal speed, whatever scale was in force before.
    world().time().setTimeScale(1);
    Instance = this;
    CheckContent();
    // The fail panel's lines are written in place when it shows, into room made now.
    for (eng::Text* t : {CurrentScore.get(), HighScore.get()})
        if (t) t->text.reserve(kScoreLineRoom);
}

void UIManager::CheckContent() {
    const std::pair<const char*, bool> required[] = {
        {"NewHighScoreText", static_cast<bool>(NewHighScoreText)},
        {"CurrentScore", static_cast<bool>(CurrentScore)},
        {"HighScore", static_cast<bool>(HighScore)},
        {"SaveFill", static_cast<bool>(SaveFill)},
        {"CountDownText", static_cast<bool>(CountDownText)},
        {"SaveMePanel", static_cast<bool>(SaveMePanel)},
        {"FailedPanel", static_cast<bool>(FailedPanel)},
        {"ShieldObj", static_cast<bool>(ShieldObj)},
        {"PausePanel", static_cast<bool>(PausePanel)},
    };
    for (const auto& [field, set] : required)
        if (!set) {
            eng::reportContentError(*this, field, "must be set");
            return;
        }
    // Reached only when all the required fields are set, which is why the loop dereferences the
    // panels without a check. It reads each panel's own flag, so one left active under an inactive
    // parent is still reported.
    const std::pair<const char*, const eng::ObjectRef*> panels[] = {
        {"PausePanel", &PausePanel}, {"SaveMePanel", &SaveMePanel}, {"FailedPanel", &FailedPanel}};
    for (const auto& [field, panel] : panels)
        if ((*panel)->activeSelf()) {
            eng::reportContentError(*this, field, "must start hidden");
            return;
        }
}

// With no player in the world this answers false, so the top bar's buttons are not blocked by it.
bool UIManager::PlayerFallen() const {
    PlayerController* player = PlayerController::Instance.get();
    return player && player->IsLevelFailed;
}

void UIManager::SetTopperShown(bool shown) {
    if (GameManager* gm = GameManager::Instance.get()) show(gm->Topper, shown);
}

// With no dispatcher the requests end as they do with ads off: the sound and the time scale come
// back, an interstitial's continuation runs at once and a rewarded one grants nothing.
void UIManager::AskRewarded(void (UIManager::*reward)()) {
    if (AdsManager* ads = LiveDispatcher("in-run screens"))
        ads->ShowRewardAd(AdsManager::RewardAfter_Method(this, reward));
    else
        world().time().setTimeScale(1);
}

void UIManager::AskInterstitial(void (UIManager::*next)()) {
    if (AdsManager* ads = LiveDispatcher("in-run screens")) {
        ads->ShowInterAd(AdsManager::InterAfter_Method(this, next));
        return;
    }
    world().time().setTimeScale(1);
    (this->*next)();
}

// ---------------------------------------------------------------- the save-me offer

void UIManager::AskForRevive() { invoke("EnableRevive", kReviveDelay); }

// AskForRevive reaches this by name through invoke, so a rename has to change that string as well.
// The offer can only be taken with an ad, so without a connection it is skipped and the decline
// path opens the fail panel directly.
void UIManager::EnableRevive() {
    if (!world().device().internetReachable()) {
        ReviveNoThanks();
        return;
    }
    SetTopperShown(false);
    // The bar and the label are reset before the panel appears, because an earlier offer in the
    // same run may have left them part drained, and update starts draining as soon as the panel is
    // shown.
    if (SaveFill) SaveFill->setFillAmount(1);
    if (CountDownText) CountDownText->text = eng::toDecimal(eng::roundHalfEven(kSaveMeSeconds));
    show(SaveMePanel, true);
}

void UIManager::update() {
    if (!shown(SaveMePanel) || !SaveFill) return;
    // An ad on screen holds the timer, so its reward always finds the offer still open.
    if (AdsManager::IsAdsRunning) return;
    // Drains in game time: a frame of 0.05 s takes 0.01 off the fill, so the timer follows the
    // time scale.
    float fill = std::max(0.0f, SaveFill->fillAmount() - kSaveMeDrainPerSecond * world().time().deltaTime());
    SaveFill->setFillAmount(fill);
    // Halves round to the even number: a fill of 0.5 is 2.5 s and shows 2. The label therefore
    // reads 0 for about the last half second, while the offer can still be taken.
    if (CountDownText) CountDownText->text = eng::toDecimal(eng::roundHalfEven(fill * kSaveMeSeconds));
    // max stops the fill at exactly 0, so the equality test is met. Hiding the panel makes the
    // next update return early, so the fail panel is opened once per offer.
    if (fill == 0) {
        failSound();
        show(SaveMePanel, false);
        show(FailedPanel, true);
        DisplayScoreData();
    }
}

void UIManager::WatchAdToRevive() {
    buttonSound();
    AskRewarded(&UIManager::AfterRewardAd);
}

// Clears the obstacles before ReviveAgain, so the player does not resume among the old ones.
// Continue ends here too, which means that leaving the pause panel also clears them; SaveMePanel
// is then already hidden, and hiding it again has no effect.
void UIManager::AfterRewardAd() {
    if (auto* generator = world().findObjectOfType<ObstacleGenerator>()) generator->DestroyAllObstacle();
    world().time().setTimeScale(1);
    show(SaveMePanel, false);
    if (PlayerController* player = PlayerController::Instance.get()) player->ReviveAgain();
}

void UIManager::ReviveNoThanks() {
    world().time().setTimeScale(1);
    buttonSound();
    DisplayScoreData();
    failSound();
    show(SaveMePanel, false);
    show(FailedPanel, true);
}

// Expects the run's score in GameManager::prevScore and counts it as 0 when there is no manager.
// It only reads the stored best and never writes it.
void UIManager::DisplayScoreData() {
    GameManager* gm = GameManager::Instance.get();
    const int score = eng::roundHalfEven(gm ? gm->prevScore : 0.0f);
    const int best = StoredPrefs::HighScore();
    // assign and append work in the room reserved in awake. The longer heading has 12 characters
    // and a 32-bit number at most 11, so 23 of the 32 are needed.
    if (CurrentScore) CurrentScore->text.assign("Score : ").append(eng::toDecimal(score));
    if (HighScore) HighScore->text.assign("High Score \n").append(eng::toDecimal(best));
    // A tie counts: with 42 against a best of 42 the badge shows, so it also appears if the best
    // was already raised to this run's score.
    if (score >= best) {
        buttonSound();
        show(NewHighScoreText, true);
    }
}

// ---------------------------------------------------------------- the top bar

void UIManager::OnShield() {
    // The check stands before the sound, so a press that is ignored makes no click either.
    if (PlayerFallen() || RunState::CountDownPanelShown()) return;
    buttonSound();
    AskRewarded(&UIManager::AfterRewardOfShiels);
}

void UIManager::AfterRewardOfShiels() {
    if (PlayerCollider* collider = PlayerCollider::Instance.get()) collider->IsShilded = true;
}

void UIManager::OnPause() {
    if (PlayerFallen() || RunState::CountDownPanelShown()) return;
    buttonSound();
    if (auto* s = sound()) s->FootSteps = false;
    SetTopperShown(false);
    show(PausePanel, true);
}

// ---------------------------------------------------------------- the pause panel

void UIManager::Continue() {
    buttonSound();
    show(PausePanel, false);
    // Sets LastYPos to the present height before AfterRewardAd calls ReviveAgain, so that call
    // does not run with a height recorded earlier.
    if (PlayerController* player = PlayerController::Instance.get())
        player->LastYPos = player->transform().position().y;
    AfterRewardAd();
}

void UIManager::Restart() {
    buttonSound();
    AskInterstitial(&UIManager::AfterRestart);
}

void UIManager::OnHome() {
    buttonSound();
    AskInterstitial(&UIManager::AfterOnHome);
}

void UIManager::AfterRestart() { world().requestSceneLoad(kPlayScene); }

void UIManager::AfterOnHome() { world().requestSceneLoad(kHomeScene); }

// ---------------------------------------------------------------- the fail screen

void UIManager::Retry() {
    // The static guard may still be true from an earlier retry in a previous scene, and would then
    // block this one. It is cleared before the request because the continuation can run inside
    // AskInterstitial; clearing it afterwards would open the guard again.
    islooponce = false;
    buttonSound();
    AskInterstitial(&UIManager::AfterRetry);
}

void UIManager::Home() {
    islooponce = false;
    buttonSound();
    AskInterstitial(&UIManager::AfterHome);
}

// A continuation delivered twice loads its scene once.
void UIManager::AfterRetry() {
    if (islooponce) return;
    islooponce = true;
    // Reloads whichever scene is active, by index, where AfterRestart names the play scene.
    world().requestSceneLoad(world().activeSceneIndex());
}

void UIManager::AfterHome() {
    if (islooponce) return;
    islooponce = true;
    world().requestSceneLoad(kHomeScene);
}
