/*
 * Sets up the scene in awake, onEnable and start, then takes it through the count-down into the
 * run. StartCountDown shows 3, calls to CountWait from outside move the count on, and after "Go!"
 * a timed call reaches CountDisable, which sets IsGameStarted. CanJump is set later, in
 * TopperWait, reached directly or by way of EnableFirstRewardOption. update measures the score
 * apart from these steps, as soon as there is a player.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/math/Rounding.h"
#include "engine/reflect/FieldRange.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/player/PlayerCollider.h"
#include "game/state/StoredPrefs.h"

namespace {
// Three parts span 3 * 13.4 = 40.2, the distance PartController moves a part up. Change one
// without the other and the shaft gets gaps or overlaps.
constexpr float kPartSpacing = 13.4f;
constexpr float kCountClipVolume = 0.6f;

void playCount() {
    if (auto* sound = GamePlaySoundManager::Instance.get()) sound->PlayClip(sound->CountClip, kCountClipVolume);
}
void setFootSteps(bool on) {
    if (auto* sound = GamePlaySoundManager::Instance.get()) sound->FootSteps = on;
}
// A score is ten times a height, and content places nothing further than this from the start.
constexpr eng::FieldRange kScores{-10 * eng::FieldRange::kMaxCoordinate, 10 * eng::FieldRange::kMaxCoordinate};
}  // namespace

// invoke finds its methods by these names, so renaming CountDisable or EnableFirstRewardOption
// means changing the string here and at the call.
void GameManager::reflect(eng::TypeBuilder<GameManager>& t) {
    t.field("Sprite1", &GameManager::Sprite1)
        .field("Sprite2", &GameManager::Sprite2)
        .field("Sprite3", &GameManager::Sprite3)
        .field("Bg1", &GameManager::Bg1)
        .field("Bg2", &GameManager::Bg2)
        .field("Bg3", &GameManager::Bg3)
        .field("SkyColor", &GameManager::SkyColor)
        .field("FootColor", &GameManager::FootColor)
        .field("BottomSprite", &GameManager::BottomSprite)
        .field("CountDownFonts", &GameManager::CountDownFonts)
        .staticField("Instance", &GameManager::Instance)
        .privateField("Ramp", &GameManager::Ramp)
        .field("PartPrefab", &GameManager::PartPrefab)
        .field("IsGameStarted", &GameManager::IsGameStarted)
        .field("ScoreInt", &GameManager::ScoreInt, kScores)
        .privateField("Player", &GameManager::Player)
        .privateField("InitialPos", &GameManager::InitialPos)
        .field("CanJump", &GameManager::CanJump)
        .field("Topper", &GameManager::Topper)
        .privateField("CountDownInt", &GameManager::CountDownInt)
        .field("CountDownText", &GameManager::CountDownText)
        .field("ScoreText", &GameManager::ScoreText)
        .field("prevScore", &GameManager::prevScore, kScores)
        .field("FirstRewardOptionObj", &GameManager::FirstRewardOptionObj)
        .privateField("posInt", &GameManager::posInt)
        .method("StartCountDown", &GameManager::StartCountDown)
        .method("CountWait", &GameManager::CountWait)
        .method("CountDisable", &GameManager::CountDisable)
        .method("EnableFirstRewardOption", &GameManager::EnableFirstRewardOption)
        .method("TopperWait", &GameManager::TopperWait)
        .method("SpawnPart", &GameManager::SpawnPart);
}

void GameManager::awake() {
    // Set ahead of the checks, so that the early returns below still leave Instance pointing here.
    Instance = this;
    // Every theme needs an entry in each of the six lists, in the shop's order.
    size_t themes = Bg1.size();
    const std::pair<const char*, size_t> lists[] = {{"Bg2", Bg2.size()},
                                                    {"Bg3", Bg3.size()},
                                                    {"SkyColor", SkyColor.size()},
                                                    {"FootColor", FootColor.size()},
                                                    {"CountDownFonts", CountDownFonts.size()}};
    if (themes == 0) {
        eng::reportContentError(*this, "Bg1", "needs one sprite per background theme, has none");
        return;
    }
    // The first list that differs from Bg1 ends the check, so later lists and the two references
    // below go unchecked until it is put right.
    for (const auto& [name, size] : lists)
        if (size != themes) {
            eng::reportContentError(*this, name, "needs " + std::to_string(themes) + " entries, one per theme (as Bg1), has " +
                                                     std::to_string(size));
            return;
        }
    if (!PartPrefab) eng::reportContentError(*this, "PartPrefab", "needs the level part template");
    if (!CountDownText) eng::reportContentError(*this, "CountDownText", "needs the count-down label");
}

// An index below this count fits all six lists: with five sprites but four fonts it gives 4. One
// empty list makes it 0.
size_t GameManager::ThemeCount() const {
    return std::min({Bg1.size(), Bg2.size(), Bg3.size(), SkyColor.size(), FootColor.size(), CountDownFonts.size()});
}

// The result indexes the lists unchecked, so it must stay below the count. The 0 given for no
// themes is no valid index into an empty list, so callers test for that first.
int GameManager::ThemeIndex() const {
    size_t themes = ThemeCount();
    if (themes == 0) return 0;   // no themes: reported when the scene loaded
    return StoredPrefs::ThemeIndex(static_cast<int>(themes));
}

bool GameManager::Online() const { return world().device().internetReachable(); }

void GameManager::onEnable() { ApplyTheme(); }

void GameManager::ApplyTheme() {
    // A list with no entries (reported when the scene loaded): the scene keeps its own look rather
    // than have a list read past its end.
    if (ThemeCount() == 0) return;
    int t = ThemeIndex();
    if (auto* cam = eng::Camera::main(world())) cam->backgroundColor = SkyColor[t];
    if (BottomSprite) BottomSprite->color = FootColor[t];
    if (Sprite1) Sprite1->sprite = Bg1[t];
    if (Sprite2) Sprite2->sprite = Bg2[t];
    if (Sprite3) Sprite3->sprite = Bg3[t];
}

void GameManager::start() {
    Topper = world().find("Topper");
    Player = world().findWithTag("Player");
    Ramp = world().find("Ramp");
    // Only the fonts need testing: if another list is empty ThemeIndex gives 0, which still fits a
    // font list with entries.
    if (CountDownText && !CountDownFonts.empty()) CountDownText->font = CountDownFonts[ThemeIndex()];
    // Must follow the look-up of Ramp, which becomes the parent of the parts. They land at local
    // heights 0, 13.4 and 26.8.
    for (int i = 0; i < 3; ++i) SpawnPart();
    // The height that counts as score 0.
    if (Player) InitialPos = Player->transform().position().y;
    StartCountDown();
}

void GameManager::SpawnPart() {
    eng::GameObject* ramp = Ramp.get();
    eng::GameObject* part = world().instantiate(PartPrefab.get(), ramp);
    if (!part) return;   // no level part template: reported when the scene loaded
    part->transform().setLocalPosition({0, posInt * kPartSpacing, 0});
    part->setName("Part" + std::to_string(posInt));
    // Moves on only when a part was made, so names and heights run on without a gap.
    ++posInt;
}

void GameManager::StartCountDown() {
    if (CountDownText) {
        if (eng::GameObject* panel = CountDownText->gameObject().parent()) panel->setActive(true);
    }
    CountDownInt = 3;
    // Holds back ObstacleGenerator, which counts no steps towards a spawn while this is false.
    IsGameStarted = false;
    if (CountDownText) CountDownText->text = std::to_string(CountDownInt);
    playCount();
}

void GameManager::CountWait() {
    // From 3, the first call shows "2", the second "1", and the third finds 1 and shows "Go!". The
    // count then stays at 1 until StartCountDown sets it to 3 again.
    if (CountDownInt < 2) {
        playCount();
        if (CountDownText) CountDownText->text = "Go!";
        invoke("CountDisable", 1.0f);
        return;
    }
    setFootSteps(false);
    playCount();
    --CountDownInt;
    if (CountDownText) CountDownText->text = std::to_string(CountDownInt);
}

void GameManager::CountDisable() {
    // ObstacleGenerator places things only at a time scale of exactly 1.
    world().time().setTimeScale(1);
    setFootSteps(true);
    if (auto* collider = world().findObjectOfType<PlayerCollider>())
        if (auto* anim = collider->gameObject().getComponent<eng::Animator>()) anim->setEnabled(true);
    if (CountDownText)
        if (eng::GameObject* panel = CountDownText->gameObject().parent()) panel->setActive(false);
    IsGameStarted = true;
    // Offline the run opens up at once. Online CanJump waits for the delayed call.
    if (Online())
        invoke("EnableFirstRewardOption", 0.25f);
    else
        TopperWait();
    if (eng::GameObject* homes = world().find("InitHomes")) world().destroy(homes, 3.0f);
}

void GameManager::EnableFirstRewardOption() {
    // Asks again because the connection may have gone during the delay. When the offer is shown,
    // TopperWait is not called here, and CanJump stays as it is until something else calls it.
    if (Online() && FirstRewardOptionObj)
        FirstRewardOptionObj->setActive(true);
    else
        TopperWait();
}

void GameManager::TopperWait() {
    CanJump = true;
    // Set again although CountDisable did so, since the reward offer shown in between runs in slow
    // motion.
    world().time().setTimeScale(1);
    if (eng::GameObject* topper = Topper.get()) {
        topper->setActive(true);
        if (auto* anim = topper->getComponent<eng::Animator>()) anim->setEnabled(true);
    }
}

void GameManager::update() {
    eng::GameObject* player = Player.get();
    if (!player) return;
    // Ten points a unit: starting at height 2, a climber at 14.5 scores 125. It is a float despite
    // its name, and falls when the climber does.
    ScoreInt = (player->transform().position().y - InitialPos) * 10.0f;
    // Only a new peak gets past this, so the label and the stored best ignore a fall.
    if (!(ScoreInt > prevScore)) return;
    if (ScoreText) ScoreText->text = eng::formatWhole(ScoreInt);
    prevScore = ScoreInt;
    // The stored best is whole while the score is not: a score of 120.6 is stored as 121, and the
    // next write waits until the score reaches 121.
    if (ScoreInt >= static_cast<float>(StoredPrefs::HighScore())) StoredPrefs::SetHighScore(eng::roundHalfEven(ScoreInt));
}
