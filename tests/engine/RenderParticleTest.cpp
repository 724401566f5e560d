// Particle effects: the pool, play/stop/emit, fading, game time, determinism, and a steady
// simulation that allocates nothing.
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/WorldFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// Set by either of two compiler checks. __has_feature sits in a nested #if of its own because a
// preprocessor without it could not parse the call, even behind a defined() test on the same line.
#define SKYVOLT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVOLT_TEST_ASAN 1
#endif
#endif

// Allocation counting for this thread, switched on around the code under test. Under
// AddressSanitizer its allocation hooks see every malloc and operator new; otherwise this file
// replaces the global operator new.
namespace {
// Per thread, so allocations made by other threads while a scope is open do not spoil the count.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

#ifdef SKYVOLT_TEST_ASAN
// Part of the sanitizer runtime; declared here because not every compiler ships its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                        void (*onFree)(const volatile void*));
namespace {
// Runs inside the allocation itself, so it only bumps a counter: allocating here would call the
// hook again.
void onAllocate(const volatile void*, size_t) {
    if (tCounting) ++tAllocations;
}
void onFree(const volatile void*) {}
void installHooks() {
    // The static makes the installation happen once per process. Installing the pair again for
    // each scope could count one allocation several times.
    static bool installed = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
    (void)installed;
}
}  // namespace
#else
namespace {
void installHooks() {}
void* counted(size_t n) {
    if (tCounting) ++tAllocations;
    // operator new must return a non-null pointer even for size 0, while malloc(0) may return
    // null, so one byte is asked for instead.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
// Memory from counted() comes from malloc, so every form of delete, sized or not, has to go to
// free. Releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif

using namespace eng;
using testing_world::WorldTest;

namespace {

// Counts this thread's allocations from construction to destruction. Scopes must not overlap: they
// share one counter and one switch, so an inner scope would zero the outer count and turn counting
// off when it ends.
struct AllocationScope {
    AllocationScope() {
        // Before the switch goes on, so that whatever the installation allocates is not counted.
        installHooks();
        tAllocations = 0;
        tCounting = true;
    }
    ~AllocationScope() { tCounting = false; }
    long count() const { return tAllocations; }
};

constexpr float kStep = 1.0f / 60.0f;

class RenderParticleTest : public WorldTest {
protected:
    // An effect that waits for play(): made on a hidden object so that showing it does not start it.
    ParticleEffect* makeEffect(const std::string& name = "Fx", GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setActive(false);
        auto* fx = o->addComponent<ParticleEffect>();
        fx->playOnAwake = false;
        // Long enough to outlast the tests that keep it: the longest of them runs 91 steps, about
        // 1.5 s. Their counts therefore change only by emitting and clearing.
        fx->lifetime = 10;
        fx->seed = 42;
        o->setActive(true);
        return fx;
    }
    static void run(ParticleEffect* fx, int steps, float dt = kStep) {
        // Steps the effect directly, without a world frame, so the world's time scale plays no
        // part in these runs.
        for (int i = 0; i < steps; ++i) fx->simulate(dt);
    }
    static std::vector<Vec3> positions(const ParticleEffect* fx) {
        // A copy, so the paths can still be compared after the effect has moved on.
        std::vector<Vec3> out;
        for (const auto& p : fx->particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(RenderParticleTest, ThePoolCapsTheCountAndDeadParticlesFreeTheirPlaces) {
    ParticleEffect* fx = makeEffect();
    fx->maxParticles = 5;
    // Four times what the pool holds: 5 of the 20 get a place and the other 15 are dropped, not
    // kept for later.
    fx->burst = 20;
    fx->lifetime = 0.5f;
    fx->play();
    EXPECT_EQ(fx->particleCount(), 0);   // play() emits on the next step
    run(fx, 1);
    EXPECT_EQ(fx->particleCount(), 5);
    fx->emit(3);
    EXPECT_EQ(fx->particleCount(), 5);
    // 31 steps are 0.517 s against a lifetime of 0.5 s. Stopping at 30 would leave the result to
    // float rounding.
    run(fx, 31);   // past their lifetime
    EXPECT_EQ(fx->particleCount(), 0);
    // Unlike the burst of play(), emit() adds its particles at once, without waiting for a step.
    fx->emit(2);
    EXPECT_EQ(fx->particleCount(), 2);
    EXPECT_EQ(fx->particles().size(), 2u);
}

TEST_F(RenderParticleTest, PlayStopAndEmit) {
    ParticleEffect* fx = makeEffect();
    fx->burst = 4;
    fx->rate = 30;
    fx->duration = 1;
    fx->loop = true;
    fx->play();
    run(fx, 30);   // the burst and half a second of 30 a second
    // Each step is worth 30 / 60 = 0.5 of a particle, so 30 steps give 15. The tolerance of 1
    // covers on which step the last half becomes a whole one.
    EXPECT_NEAR(fx->particleCount(), 4 + 15, 1);
    // A restart would show in the next count: another burst of 4, or a cleared pool, falls outside
    // the 19 to 21 allowed there.
    fx->play();    // no restart while playing
    run(fx, 1);
    EXPECT_NEAR(fx->particleCount(), 4 + 15 + 1, 1);

    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
    int left = fx->particleCount();
    // Were it still emitting, this second would add about 30 particles and another burst.
    run(fx, 60);
    EXPECT_EQ(fx->particleCount(), left);   // nothing new; the old ones live on
    fx->emit(3);                            // emitting by hand works while stopped
    EXPECT_EQ(fx->particleCount(), left + 3);
    fx->stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(RenderParticleTest, LoopingBurstsEachCycleAndAOneShotEndsWithItsLastParticle) {
    ParticleEffect* fx = makeEffect();
    fx->burst = 3;
    fx->duration = 0.5f;
    fx->loop = true;
    fx->play();
    run(fx, 80);   // 1.33 s: cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(fx->particleCount(), 9);

    ParticleEffect* once = makeEffect("Once");
    once->burst = 3;
    once->duration = 0.5f;
    once->lifetime = 1;
    once->play();
    // 0.75 s lies between the end of emission at 0.5 s and the death of the particles at 1 s, the
    // stretch in which isEmitting() and isPlaying() differ. loop keeps its default, which has to
    // be off for this.
    run(once, 45);
    EXPECT_EQ(once->particleCount(), 3);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying());   // its particles are still out
    // 75 steps in all, 1.25 s, so the burst has outlived its second and the effect ends by itself.
    run(once, 30);
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_FALSE(once->isPlaying());
    once->play();   // a finished effect plays again
    run(once, 1);
    EXPECT_EQ(once->particleCount(), 3);
}

TEST_F(RenderParticleTest, ColourFadesFromTheStartColourSetAfterPlayToTheEndColour) {
    ParticleEffect* fx = makeEffect();
    fx->burst = 2;
    fx->lifetime = 1;
    fx->startSize = 0.4f;
    fx->endSize = 0;
    fx->endColor = {0, 0, 1, 0};
    fx->play();
    fx->startColor = {1, 0, 0, 1};   // as the foot effect is recoloured right after Play
    run(fx, 1);
    ASSERT_EQ(fx->particleCount(), 2);
    // The first step only emitted, so these 30 bring the age to 0.5 of 1 s. Halfway from {1, 0, 0,
    // 1} to {0, 0, 1, 0} is {0.5, 0, 0.5, 0.5}, and size 0.4 shrinking to 0 has reached 0.2.
    run(fx, 30);   // half their life
    for (const auto& p : fx->particles()) {
        EXPECT_NEAR(fx->colorOf(p).r, 0.5f, 0.01f);
        EXPECT_NEAR(fx->colorOf(p).b, 0.5f, 0.01f);
        EXPECT_NEAR(fx->colorOf(p).a, 0.5f, 0.01f);
        EXPECT_NEAR(fx->sizeOf(p), 0.2f, 0.01f);
    }
    fx->tint() = {0, 1, 0, 1};   // recolours what comes next, not what is out
    fx->emit(1);
    // Fetched after emit(): the two old particles keep places 0 and 1 and the new one follows at
    // 2. It has not been stepped, so its colour and size can be compared exactly.
    auto ps = fx->particles();
    EXPECT_NEAR(fx->colorOf(ps[0]).r, 0.5f, 0.01f);
    EXPECT_EQ(fx->colorOf(ps[2]), (Color{0, 1, 0, 1}));
    EXPECT_EQ(fx->sizeOf(ps[2]), 0.4f);   // as emitted
}

TEST_F(RenderParticleTest, SameSeedSamePathsAndTheGamesRandomIsUntouched) {
    // Turns on speed spread, gravity and spin, so that a difference in the random draws or in the
    // stepping shows in the positions.
    auto spray = [&](const std::string& name, int seed) {
        ParticleEffect* fx = makeEffect(name);
        fx->seed = seed;
        fx->burst = 12;
        fx->speedSpread = 1;
        fx->gravity = 9.8f;
        fx->spin = 90;
        fx->play();
        run(fx, 20);
        return fx;
    };
    Random::global().seed(7);
    // Notes what the global generator gives first after seed 7. Seeding it again rewinds it, so
    // the same number at the end proves that no effect drew from it in between.
    int before = Random::global().range(0, 1000000);
    Random::global().seed(7);

    ParticleEffect* a = spray("A", 5);
    ParticleEffect* b = spray("B", 5);
    ParticleEffect* c = spray("C", 6);
    // Exact float equality is meant here: the same seed and the same steps must give identical
    // positions, not just close ones.
    EXPECT_EQ(positions(a), positions(b));
    EXPECT_NE(positions(a), positions(c));
    // Playing again replays the same paths.
    a->stop(true);
    a->play();
    run(a, 20);
    EXPECT_EQ(positions(a), positions(b));

    EXPECT_EQ(Random::global().range(0, 1000000), before);
}

TEST_F(RenderParticleTest, ParticlesLeaveWithinTheSpreadAtTheirSpeedAndFall) {
    ParticleEffect* fx = makeEffect();
    fx->burst = 50;
    fx->maxParticles = 50;
    fx->direction = {1, 0, 0};
    // The full width of the fan, so a particle may leave at most 30 degrees to either side of the
    // direction.
    fx->spreadAngle = 60;
    fx->speed = 3;
    fx->speedSpread = 0.5f;
    fx->play();
    run(fx, 1);
    for (const auto& p : fx->particles()) {
        // 57.2958 turns radians into degrees. The direction is +x, so the angle from the x axis is
        // the deviation itself.
        float angle = std::atan2(p.velocity.y, p.velocity.x) * 57.2958f;
        EXPECT_LE(std::abs(angle), 30.0f + 1e-3f);
        EXPECT_GE(p.velocity.magnitude(), 2.5f - 1e-4f);
        EXPECT_LE(p.velocity.magnitude(), 3.5f + 1e-4f);
    }
    ParticleEffect* falling = makeEffect("Falling");
    falling->burst = 1;
    falling->speed = 0;
    falling->gravity = 10;
    falling->play();
    run(falling, 61);   // one second after the step that emitted it
    // Falling for one second gives 10 / 2 = 5 units. Moving in 60 steps misses that slightly:
    // updating speed before position would give 10 / 3600 * 1830 = 5.08, which the tolerance
    // admits.
    EXPECT_NEAR(falling->particles()[0].position.y, -5.0f, 0.1f);
}

TEST_F(RenderParticleTest, EffectsRunOnGameTimeAndShowingPlaysHidingClears) {
    GameObject* holder = world.createObject("Holder");
    // Hidden while the fields are set, because showing the object starts the effect with
    // playOnAwake left on.
    holder->setActive(false);
    auto* fx = holder->addComponent<ParticleEffect>();
    fx->burst = 5;
    fx->lifetime = 1;
    holder->setActive(true);   // playOnAwake: shown means played
    EXPECT_TRUE(fx->isPlaying());
    frames(1);
    EXPECT_EQ(fx->particleCount(), 5);
    world.time().setTimeScale(0.5f);
    frames(100);   // 0.83 s of game time: still alive at half speed
    EXPECT_EQ(fx->particleCount(), 5);
    // The particles were born in the first frame, at age 0, so only the 100 slowed frames count.
    EXPECT_NEAR(fx->particles()[0].age, 100 * kStep * 0.5f, 1e-3f);
    // 130 slowed frames make 1.08 s of game time, past the lifetime of 1 s.
    frames(30);
    EXPECT_EQ(fx->particleCount(), 0);

    // Gives hiding something to clear, as the earlier particles have died.
    fx->emit(2);
    holder->setActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    holder->setActive(true);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(RenderParticleTest, WorldSpaceParticlesStayBehindLocalOnesMoveWithTheEffect) {
    ParticleEffect* trail = makeEffect("Trail");
    ParticleEffect* local = makeEffect("Local");
    trail->worldSpace = true;
    for (ParticleEffect* fx : {trail, local}) {
        fx->burst = 1;
        fx->speed = 0;
        fx->transform().setPosition({1, 2, 0});
        fx->play();
        run(fx, 1);
        // Moved after the emitting step and not stepped again, so any difference between the two
        // comes from simulationToWorld() alone.
        fx->transform().setPosition({-1, 7, 0});
    }
    Vec3 t = trail->simulationToWorld().apply(trail->particles()[0].position);
    Vec3 l = local->simulationToWorld().apply(local->particles()[0].position);
    EXPECT_NEAR(t.x, 1, 1e-5f);
    EXPECT_NEAR(t.y, 2, 1e-5f);
    EXPECT_NEAR(l.x, -1, 1e-5f);
    EXPECT_NEAR(l.y, 7, 1e-5f);
}

TEST_F(RenderParticleTest, AWorldSpaceEffectSpraysTheWayItsMirroredObjectFaces) {
    GameObject* ninja = world.createObject("Ninja");
    ParticleEffect* fx = makeEffect("Dust", ninja);
    fx->worldSpace = true;
    fx->burst = 1;
    fx->direction = {1, 0, 0};
    fx->spreadAngle = 0;
    // The half turn is on the parent and reaches the effect through its world pose, taking
    // direction +x to -x. With no spread the whole speed lies along that axis.
    ninja->transform().setLocalEulerAngles({0, 180, 0});
    fx->play();
    run(fx, 1);
    EXPECT_NEAR(fx->particles()[0].velocity.x, -fx->speed, 1e-4f);
    EXPECT_NEAR(fx->particles()[0].velocity.y, 0, 1e-4f);
}

TEST_F(RenderParticleTest, PlayStopAndEmitAreCallableByName) {
    ParticleEffect* fx = makeEffect();
    fx->burst = 2;
    const ComponentType* type = TypeRegistry::instance().find<ParticleEffect>();
    ASSERT_NE(type, nullptr);
    type->method("Play")->call(fx, {});
    run(fx, 1);
    EXPECT_TRUE(fx->isPlaying());
    type->method("Stop")->call(fx, {});
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 2);   // stopping by name keeps what is out
    MethodArg three;
    // kind says which member of the argument holds the value, so it has to be set along with i.
    three.kind = ArgKind::Int;
    three.i = 3;
    type->method("Emit")->call(fx, three);
    EXPECT_EQ(fx->particleCount(), 5);
}

TEST_F(RenderParticleTest, BadValuesAreReportedByFieldAndNothingBreaks) {
    LogCapture log;
    GameObject* o = world.createObject("Bad");
    o->setActive(false);
    auto* fx = o->addComponent<ParticleEffect>();
    fx->maxParticles = -4;
    fx->lifetime = 0;
    fx->duration = 0;
    fx->loop = true;
    fx->rate = 100;
    o->setActive(true);
    EXPECT_TRUE(log.contains("ParticleEffect on /Bad: maxParticles must be 0 or more, got -4"));
    EXPECT_TRUE(log.contains("ParticleEffect on /Bad: lifetime must be above 0, got 0"));
    EXPECT_TRUE(log.contains("ParticleEffect on /Bad: duration must be above 0, got 0"));
    // A loop of zero length with a rate of 100 must neither hang the step nor emit, and a pool
    // size of -4 leaves no place for emit() either.
    run(fx, 10);
    fx->emit(5);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(RenderParticleTest, SteadySimulationAllocatesNothing) {
    {
        // In a block of its own, so that this scope has ended before the effect is built and the
        // second scope opens.
        AllocationScope probe;   // the counter itself must see an allocation
        std::vector<int>* v = new std::vector<int>(16);
        delete v;
        ASSERT_GT(probe.count(), 0);
    }
    ParticleEffect* fx = makeEffect();
    fx->worldSpace = true;
    fx->loop = true;
    fx->rate = 120;
    fx->burst = 8;
    fx->lifetime = 0.4f;
    fx->maxParticles = 40;   // full at times, so dropping is exercised too
    fx->gravity = 3;
    fx->spin = 45;
    fx->play();
    // Two seconds, five lifetimes, let the pool fill before counting starts: 120 a second for 0.4
    // s would be 48 particles, above the limit of 40. One-time allocations belong to this stretch.
    run(fx, 120);
    AllocationScope scope;
    for (int i = 0; i < 600; ++i) {
        // A new position each time, so the world pose is worked out afresh inside the counted loop
        // as well.
        fx->transform().setPosition({0, i * 0.05f, 0});
        fx->update();
        fx->simulate(kStep);
        fx->emit(1);
        (void)fx->particles();
    }
    EXPECT_EQ(scope.count(), 0);
    // Guards against passing with an effect that does nothing.
    EXPECT_GT(fx->particleCount(), 0);
}

}  // namespace
