#pragma once
// Every sound of the play scene: a music loop chosen at random per scene load, a footstep loop
// that is heard only while the ninja runs up a wall (never while paused), and one-shot effects
// (most with a haptic pulse). Each kind of effect with several variants plays them in turn. The
// sound and music switches are read on every use, so a change is heard at once.
#include <vector>

#include "engine/content/Assets.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class AudioSource;
}

class GamePlaySoundManager : public eng::Component {
public:
    using Clip = const eng::AudioClipAsset*;
    using ClipList = std::vector<Clip>;

    static inline eng::Ref<GamePlaySoundManager> Instance;
    eng::Ref<eng::AudioSource> PlayerAudio;
    eng::Ref<eng::AudioSource> musicAudio;
    eng::Ref<eng::AudioSource> selfAudioSource;
    Clip FootStepClip = nullptr;
    ClipList musicClips;
    eng::ObjectRef musicObj;
    eng::ObjectRef PlayerAudioObj;
    ClipList NunJumpClips;
    ClipList NunJLandingClips;
    ClipList SquirrelHitClips;
    ClipList SpikeHitClips;
    ClipList BirdHitClips;
    ClipList BombHitClips;
    ClipList RoofHitClips;
    ClipList EnemyHitClips;
    ClipList NinjaFallClips;
    ClipList HighScoreClips;
    int jmpInt = 0;
    int LandInt = 0;
    int a = 0;
    bool FootSteps = false;
    int sqInt = 0, spikeInt = 0, BirdInt = 0, BombInt = 0, RoofInt = 0, EnemyInt = 0, FallInt = 0;
    Clip CollectShield = nullptr;
    Clip DestroyShield = nullptr;
    Clip CountClip = nullptr;
    Clip SqBoostClip = nullptr;
    Clip BirdBoostClip = nullptr;
    Clip SpikeBoostClip = nullptr;
    Clip BombBoostClip = nullptr;
    Clip FailPopClip = nullptr;
    int HighScoreInt = 0;
    Clip ButtonCLip = nullptr;

    void PlayClip(Clip clip, float vol);
    void OnJump();
    void OnLand();
    void OnSquirrelHit();
    void OnSpikeHit();
    void OnBirdHit();
    void OnBombHit();
    void OnRoofHit();
    void OnEnemyHit();
    void OnNinjaFall();
    void OnCollectShield();
    void OnDestroyShield();
    void OnCountDown();
    void OnSqBoost();
    void OnBirdBoost();
    void OnSpikeBoost();
    void OnBombBoost();
    void OnFailEnable();
    void OnHighScore();
    void OnButton();
    void StepStart();
    void StepStop();

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<GamePlaySoundManager>& t);

private:
    // The six hits, in the order of the table of hit sounds.
    enum class Hit { Squirrel, Spike, Bird, Bomb, Roof, Enemy };
    void PlayHit(Hit hit);
    // Plays the list's entry at `index` and moves the index on, wrapping at the end.
    Clip Rotate(const ClipList& list, int& index);
    void CheckContent();
};
