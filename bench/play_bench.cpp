// A frame of real play, headless: the play scene of content/, tapped every 12 frames (about one leap
// each, so the ninja spends most of the run in the air, meets hazards, breaks them, boosts and in
// the end falls); each fall ends the run and a new one is loaded, with the clock stopped. Against
// it, a bare loop: as many boxes as the play scene has objects shown, each moved, posed and tested
// against the player's box every step, with the engine's arithmetic but none of its objects. The budget: real play at 500,000 frames a
// second or more, within 1.3 times the bare loop's time per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PlayWorld.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kTapEvery = 12;
constexpr uint32_t kSeed = 7;

// Objects shown in the play scene, over the first 3,000 frames of a run played as BM_Play plays it.
int MeanShownObjects() {
    bench::PlayWorld play(kSeed);
    long sum = 0, frames = 0;
    for (int f = 0; f < 3000 && !play.failed(); ++f) {
        if (f % kTapEvery == 0) play.tap();
        play.frame();
        std::vector<eng::GameObject*> stack(play.world().rootsView());
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            ++sum;
            for (eng::GameObject* c : o->children()) stack.push_back(c);
        }
        ++frames;
    }
    return static_cast<int>(std::lround(double(sum) / double(frames)));
}

void BM_Play(benchmark::State& state) {
    bench::PlayWorld play(kSeed);
    long f = 0, runs = 1;
    for (auto _ : state) {
        if (f % kTapEvery == 0) play.tap();
        play.frame();
        ++f;
        if (play.failed()) {
            state.PauseTiming();
            play.restart();
            ++runs;
            f = 0;
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs"] = double(runs);
}
BENCHMARK(BM_Play)->Unit(benchmark::kMicrosecond)->MinTime(2.0);


// The floor: plain arrays of boxes with a pose each (position, rotation, scale), no objects and no
// components. Each physics step moves every box, composes its world pose, makes its volume's world
// shape and tests it against the player's, counting a contact when a pair starts to overlap: the
// work every shown object of a frame stands for, with the engine's own pose and shape arithmetic.
struct Box {
    eng::Vec3 position, velocity, scale{1, 1, 1};
    eng::Quat rotation;
    eng::Vec2 half{0.3f, 0.3f};
    bool touching = false;
};

eng::TriggerShape ShapeOf(const Box& b) {
    eng::Affine m = eng::Affine::compose(b.position, b.rotation, b.scale);
    eng::Vec3 c = m.apply({0, 0, 0});
    eng::Vec3 ax = m.applyVector({b.half.x, 0, 0});
    eng::Vec3 ay = m.applyVector({0, b.half.y, 0});
    eng::TriggerShape s;
    s.centre = {c.x, c.y};
    s.axisX = {ax.x, ax.y};
    s.axisY = {ay.x, ay.y};
    return s;
}

// Counted before any benchmark runs: the game keeps a few statics from run to run (as it does
// within one launch), so a count taken after other runs would depend on how many there were.
int gShownObjects = 0;

void BM_BareLoop(benchmark::State& state) {
    const int n = gShownObjects;
    std::vector<Box> boxes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Box& b = boxes[static_cast<size_t>(i)];
        b.position = {float(i % 7) * 0.5f - 1.5f, float(i % 13), 0};
        b.velocity = {0.5f + (i % 5) * 0.1f, -1.0f, 0};
        b.rotation = eng::Quat::euler(0, (i % 2) ? 180.0f : 0.0f, float(i % 4) * 10.0f);
    }
    Box player;
    player.velocity = {0, 5.24f, 0};
    player.half = {0.3f, 0.4f};
    const float dt = 1.0f / 60.0f;
    long contacts = 0;
    for (auto _ : state) {
        player.position += player.velocity * dt;
        const eng::TriggerShape ps = ShapeOf(player);
        for (Box& b : boxes) {
            b.position += b.velocity * dt;
            if (b.position.x > 1.9f || b.position.x < -1.9f) b.velocity.x = -b.velocity.x;
            if (b.position.y < player.position.y - 6) b.position.y += 20;
            const bool now = ps.overlaps(ShapeOf(b));
            if (now && !b.touching) ++contacts;
            b.touching = now;
        }
        benchmark::DoNotOptimize(contacts);
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["boxes"] = double(n);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    gShownObjects = MeanShownObjects();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
