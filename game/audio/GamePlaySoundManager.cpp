/*
 * Plays the run's music, footsteps and one-shot effects, and sets off the vibration that goes with
 * some of them. start builds three audio sources: music and footsteps loop without stopping and
 * are made heard or silent by volume in update, while effects go through PlayClip on the third.
 * The On... methods are the entry points; those with several clips take them in turn, keeping
 * their place in a counter field. Jumps and landings also drive the FootSteps flag, which update
 * reads each frame.
 */
#include "game/audio/GamePlaySoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "game/audio/OneShot.h"
#include "game/audio/VibrationController.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/state/RunState.h"
#include "game/state/StoredPrefs.h"

namespace {
// Jumps and landings play quieter than the other one-shots, at 0.45 against 0.6.
constexpr float kMoveVolume = 0.45f;
constexpr float kEffectVolume = 0.6f;
constexpr float kMusicVolume = 0.6f;
constexpr float kFootStepVolume = 0.6f;

// Takes the preset as a member pointer so that the test for a live VibrationController stands in
// one place; without one, nothing happens.
void pulse(void (VibrationController::*preset)()) {
    if (auto* v = VibrationController::Instance.get()) (v->*preset)();
}

// Every hit sounds alike: pulse B and the next clip of its own list, each list taking its turns
// with its own counter. In the order of GamePlaySoundManager::Hit.
struct HitSound {
    // Member pointers name a field without naming a manager, so the table can be a compile-time
    // constant; PlayHit applies them to its own object.
    GamePlaySoundManager::ClipList GamePlaySoundManager::*clips;
    int GamePlaySoundManager::*turn;
};
// PlayHit uses the Hit value as the index here, so a new Hit needs its row at the same position,
// or hits would take another's clips and counter.
constexpr HitSound kHitSounds[] = {
    {&GamePlaySoundManager::SquirrelHitClips, &GamePlaySoundManager::sqInt},
    {&GamePlaySoundManager::SpikeHitClips, &GamePlaySoundManager::spikeInt},
    {&GamePlaySoundManager::BirdHitClips, &GamePlaySoundManager::BirdInt},
    {&GamePlaySoundManager::BombHitClips, &GamePlaySoundManager::BombInt},
    {&GamePlaySoundManager::RoofHitClips, &GamePlaySoundManager::RoofInt},
    {&GamePlaySoundManager::EnemyHitClips, &GamePlaySoundManager::EnemyInt},
};
// Which clip of a list plays next: a position in a list of a few clips (past its end it starts over).
constexpr eng::FieldRange kTurn{0, 1000};
}  // namespace

void GamePlaySoundManager::reflect(eng::TypeBuilder<GamePlaySoundManager>& t) {
    using S = GamePlaySoundManager;
    // OnLand names StepStart by string, so a rename must be made there as well as in this table.
    // The counters' range, kTurn, is wider than a short list, and Rotate and OnLand bring back a
    // value past the list's end.
    t.staticField("Instance", &S::Instance)
        .field("PlayerAudio", &S::PlayerAudio)
        .field("musicAudio", &S::musicAudio)
        .field("selfAudioSource", &S::selfAudioSource)
        .field("FootStepClip", &S::FootStepClip)
        .field("musicClips", &S::musicClips)
        .field("musicObj", &S::musicObj)
        .field("PlayerAudioObj", &S::PlayerAudioObj)
        .field("NunJumpClips", &S::NunJumpClips)
        .field("NunJLandingClips", &S::NunJLandingClips)
        .field("SquirrelHitClips", &S::SquirrelHitClips)
        .field("SpikeHitClips", &S::SpikeHitClips)
        .field("BirdHitClips", &S::BirdHitClips)
        .field("BombHitClips", &S::BombHitClips)
        .field("RoofHitClips", &S::RoofHitClips)
        .field("EnemyHitClips", &S::EnemyHitClips)
        .field("NinjaFallClips", &S::NinjaFallClips)
        .field("HighScoreClips", &S::HighScoreClips)
        .field("jmpInt", &S::jmpInt, kTurn)
        .field("LandInt", &S::LandInt, kTurn)
        .field("a", &S::a, eng::FieldRange{0, 1000000})   // landings so far
        .field("FootSteps", &S::FootSteps)
        .field("sqInt", &S::sqInt, kTurn)
        .field("spikeInt", &S::spikeInt, kTurn)
        .field("BirdInt", &S::BirdInt, kTurn)
        .field("BombInt", &S::BombInt, kTurn)
        .field("RoofInt", &S::RoofInt, kTurn)
        .field("EnemyInt", &S::EnemyInt, kTurn)
        .field("FallInt", &S::FallInt, kTurn)
        .field("CollectShield", &S::CollectShield)
        .field("DestroyShield", &S::DestroyShield)
        .field("CountClip", &S::CountClip)
        .field("SqBoostClip", &S::SqBoostClip)
        .field("BirdBoostClip", &S::BirdBoostClip)
        .field("SpikeBoostClip", &S::SpikeBoostClip)
        .field("BombBoostClip", &S::BombBoostClip)
        .field("FailPopClip", &S::FailPopClip)
        .field("HighScoreInt", &S::HighScoreInt, kTurn)
        .field("ButtonCLip", &S::ButtonCLip)
        .method("OnJump", &S::OnJump)
        .method("OnLand", &S::OnLand)
        .method("OnSquirrelHit", &S::OnSquirrelHit)
        .method("OnSpikeHit", &S::OnSpikeHit)
        .method("OnBirdHit", &S::OnBirdHit)
        .method("OnBombHit", &S::OnBombHit)
        .method("OnRoofHit", &S::OnRoofHit)
        .method("OnEnemyHit", &S::OnEnemyHit)
        .method("OnNinjaFall", &S::OnNinjaFall)
        .method("OnCollectShield", &S::OnCollectShield)
        .method("OnDestroyShield", &S::OnDestroyShield)
        .method("OnCountDown", &S::OnCountDown)
        .method("OnSqBoost", &S::OnSqBoost)
        .method("OnBirdBoost", &S::OnBirdBoost)
        .method("OnSpikeBoost", &S::OnSpikeBoost)
        .method("OnBombBoost", &S::OnBombBoost)
        .method("OnFailEnable", &S::OnFailEnable)
        .method("OnHighScore", &S::OnHighScore)
        .method("OnButton", &S::OnButton)
        .method("StepStart", &S::StepStart)
        .method("StepStop", &S::StepStop);
}

void GamePlaySoundManager::awake() {
    Instance = this;
    CheckContent();
}

// Reports the first problem found and stops, so a second one shows only after the first is mended.
// The names are those registered in reflect, so a report points at the field to fill.
void GamePlaySoundManager::CheckContent() {
    const std::pair<const char*, const ClipList*> lists[] = {
        {"musicClips", &musicClips},         {"NunJumpClips", &NunJumpClips},
        {"NunJLandingClips", &NunJLandingClips}, {"SquirrelHitClips", &SquirrelHitClips},
        {"SpikeHitClips", &SpikeHitClips},   {"BirdHitClips", &BirdHitClips},
        {"BombHitClips", &BombHitClips},     {"RoofHitClips", &RoofHitClips},
        {"EnemyHitClips", &EnemyHitClips},   {"NinjaFallClips", &NinjaFallClips},
        {"HighScoreClips", &HighScoreClips}};
    for (const auto& [name, list] : lists) {
        // An empty list is reported here but the scene goes on: start, Rotate and OnLand each test
        // for it before indexing.
        if (list->empty()) {
            eng::reportContentError(*this, name, "needs at least one clip");
            return;
        }
        // One empty entry is enough for a report, even among good clips, since the turns would
        // come to it sooner or later.
        for (Clip c : *list)
            if (!c) {
                eng::reportContentError(*this, name, "holds an empty entry");
                return;
            }
    }
    const std::pair<const char*, Clip> clips[] = {
        {"FootStepClip", FootStepClip},   {"CollectShield", CollectShield},   {"CountClip", CountClip},
        {"SqBoostClip", SqBoostClip},     {"BirdBoostClip", BirdBoostClip},   {"SpikeBoostClip", SpikeBoostClip},
        {"BombBoostClip", BombBoostClip}, {"FailPopClip", FailPopClip},       {"ButtonCLip", ButtonCLip}};
    for (const auto& [name, clip] : clips)
        if (!clip) {
            eng::reportContentError(*this, name, "needs a clip");
            return;
        }
}

void GamePlaySoundManager::start() {
    auto& w = world();
    // Music: one track per scene load, chosen at random.
    eng::GameObject* music = w.createObject("musicAudio", &gameObject());
    musicObj = music;
    auto* ms = music->addComponent<eng::AudioSource>();
    // Play on awake is off because play is called below, once the clip, loop and volume are set.
    ms->setPlayOnAwake(false);
    ms->setLoop(true);
    if (!musicClips.empty()) ms->setClip(musicClips[w.random().range(0, static_cast<int>(musicClips.size()))]);
    // With music turned off the track still runs, at volume 0, so turning it on lets update make
    // it heard without starting it again.
    ms->setVolume(StoredPrefs::MusicPref() == 1 ? kMusicVolume : 0);
    ms->play();
    musicAudio = ms;
    // Footsteps play all the time; their volume makes them heard or not.
    eng::GameObject* steps = w.createObject("PlayerAudioObj", &gameObject());
    PlayerAudioObj = steps;
    auto* fs = steps->addComponent<eng::AudioSource>();
    fs->setPlayOnAwake(false);
    fs->setLoop(true);
    fs->setClip(FootStepClip);
    // Silent until update first finds every condition for audible steps met.
    fs->setVolume(0);
    fs->play();
    PlayerAudio = fs;
    // The main one-shot source, on the manager's own object.
    auto* self = gameObject().addComponent<eng::AudioSource>();
    // This source gets no clip of its own: PlayClip names the clip for each sound.
    self->setPlayOnAwake(false);
    self->setLoop(false);
    selfAudioSource = self;
}

void GamePlaySoundManager::update() {
    // The preference is read every frame, so a change in the settings is heard without any call to
    // this class.
    if (auto* ms = musicAudio.get()) ms->setVolume(StoredPrefs::MusicPref() == 1 ? kMusicVolume : 0);
    if (auto* fs = PlayerAudio.get()) {
        // Either pointer may be null; the steps are then silent, because audible tests gm and pc
        // before reading through them.
        GameManager* gm = GameManager::Instance.get();
        PlayerController* pc = PlayerController::Instance.get();
        bool offerShown = gm && gm->FirstRewardOptionObj && gm->FirstRewardOptionObj->activeInHierarchy();
        // Paused, the steps are silent whatever the flag says: a landing's StepStart counts game
        // time, which a pause does not stop, and may set the flag again after OnPause cleared it.
        bool audible = gm && gm->IsGameStarted && pc && !pc->IsLevelFailed && StoredPrefs::SoundPref() == 1 &&
                       !offerShown && FootSteps && !RunState::Paused();
        fs->setVolume(audible ? kFootStepVolume : 0);
    }
}

// The effects' shared way out. selfAudioSource is set in start, and the clip may be null, as
// Rotate returns null for an empty list.
void GamePlaySoundManager::PlayClip(Clip clip, float vol) { PlayOneShot(*this, selfAudioSource.get(), clip, vol); }

// Returns the clip at index and moves index on, wrapping at the end: with three clips, a counter
// at 0 gives clips 0, 1, 2 and then 0 again. The counter is passed by reference, so the caller's
// field keeps the place for the next call.
GamePlaySoundManager::Clip GamePlaySoundManager::Rotate(const ClipList& list, int& index) {
    if (list.empty()) return nullptr;
    // A counter may hold a value that doesn't fit the list. With three clips, 7 is set to 0, so
    // clip 0 plays and 1 is stored.
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    Clip c = list[index];
    index = (index + 1) % static_cast<int>(list.size());
    return c;
}

void GamePlaySoundManager::OnJump() {
    PlayClip(Rotate(NunJumpClips, jmpInt), kMoveVolume);
    // Keeps the steps silent in the air; the landing brings them back through StepStart.
    FootSteps = false;
}

void GamePlaySoundManager::OnLand() {
    ++a;
    // This return also skips the invoke below, so the first landing leaves FootSteps as it was.
    if (a < 2) return;   // the first landing after the scene loads is silent
    if (NunJLandingClips.empty()) return;
    // The same reset as in Rotate, written out here along with the step forward at the end.
    if (LandInt < 0 || LandInt >= static_cast<int>(NunJLandingClips.size())) LandInt = 0;
    Clip c = NunJLandingClips[LandInt];
    PlayClip(c, kMoveVolume);
    // The steps return once the landing clip's length has passed, so the two do not overlap; an
    // empty entry gives a delay of 0.
    invoke("StepStart", c ? c->length : 0);
    LandInt = (LandInt + 1) % static_cast<int>(NunJLandingClips.size());
}

void GamePlaySoundManager::PlayHit(Hit hit) {
    const HitSound& sound = kHitSounds[static_cast<int>(hit)];
    pulse(&VibrationController::Frequency_B);
    // For Hit::Spike this takes the next of SpikeHitClips and moves spikeInt on; the other lists
    // keep their places.
    PlayClip(Rotate(this->*sound.clips, this->*sound.turn), kEffectVolume);
}

void GamePlaySoundManager::OnSquirrelHit() { PlayHit(Hit::Squirrel); }
void GamePlaySoundManager::OnSpikeHit() { PlayHit(Hit::Spike); }
void GamePlaySoundManager::OnBirdHit() { PlayHit(Hit::Bird); }
void GamePlaySoundManager::OnBombHit() { PlayHit(Hit::Bomb); }
void GamePlaySoundManager::OnRoofHit() { PlayHit(Hit::Roof); }
void GamePlaySoundManager::OnEnemyHit() { PlayHit(Hit::Enemy); }
// A fall takes turns as the hits do but sets off no pulse, so it does not go through PlayHit.
void GamePlaySoundManager::OnNinjaFall() { PlayClip(Rotate(NinjaFallClips, FallInt), kEffectVolume); }
void GamePlaySoundManager::OnCollectShield() {
    pulse(&VibrationController::Frequency_C);
    PlayClip(CollectShield, kEffectVolume);
}
// Vibration only, so CheckContent asks for no clip for it.
void GamePlaySoundManager::OnDestroyShield() { pulse(&VibrationController::Frequency_A); }
void GamePlaySoundManager::OnCountDown() { PlayClip(CountClip, kEffectVolume); }
// The four boosts share pulse D and differ in their clip; each has a single clip, so no counter is
// needed.
void GamePlaySoundManager::OnSqBoost() {
    pulse(&VibrationController::Frequency_D);
    PlayClip(SqBoostClip, kEffectVolume);
}
void GamePlaySoundManager::OnBirdBoost() {
    pulse(&VibrationController::Frequency_D);
    PlayClip(BirdBoostClip, kEffectVolume);
}
void GamePlaySoundManager::OnSpikeBoost() {
    pulse(&VibrationController::Frequency_D);
    PlayClip(SpikeBoostClip, kEffectVolume);
}
void GamePlaySoundManager::OnBombBoost() {
    pulse(&VibrationController::Frequency_D);
    PlayClip(BombBoostClip, kEffectVolume);
}
void GamePlaySoundManager::OnFailEnable() {
    pulse(&VibrationController::Frequency_E);
    PlayClip(FailPopClip, kEffectVolume);
}
// Has a list and a counter of its own, so successive high scores go through its clips in order.
void GamePlaySoundManager::OnHighScore() {
    pulse(&VibrationController::Frequency_A);
    PlayClip(Rotate(HighScoreClips, HighScoreInt), kEffectVolume);
}
void GamePlaySoundManager::OnButton() {
    pulse(&VibrationController::Frequency_A);
    PlayClip(ButtonCLip, kEffectVolume);
}
// Called by name from OnLand's invoke. It only sets the flag: update still decides whether the
// steps are heard.
void GamePlaySoundManager::StepStart() { FootSteps = true; }
// The source keeps running; its volume drops to 0 at the next update.
void GamePlaySoundManager::StepStop() { FootSteps = false; }
