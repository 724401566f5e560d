// A frame of real play, headless: the play scene of content/, tapped every 12 frames (about one leap
// each, so the ninja spends most of the run in the air, meets hazards, breaks them, boosts and in
// the end falls); each fall ends the run and a new one is loaded, with the clock stopped. Against
// it, a bare loop: the same number of boxes as the play scene has objects shown, moved each step and
// tested against one player box, with no engine at all. The budget: real play at 500,000 frames a
// second or more, within 1.3 times the bare loop's time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "PlayWorld.h"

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

void BM_PlayManual(benchmark::State& state) {
    bench::PlayWorld play(kSeed);
    long f = 0, runs = 1;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (f % kTapEvery == 0) play.tap();
        play.frame();
        ++f;
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (play.failed()) {
            play.restart();
            ++runs;
            f = 0;
        }
    }
    state.counters["runs"] = double(runs);
}
BENCHMARK(BM_PlayManual)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseManualTime();

// The floor: boxes moved each physics step and tested against the player's box, contacts counted
// when a pair starts to overlap; nothing else.
struct Box {
    float x, y, vx, vy, hw, hh;
    bool touching;
};

void BM_BareLoop(benchmark::State& state) {
    const int n = MeanShownObjects();
    std::vector<Box> boxes;
    for (int i = 0; i < n; ++i)
        boxes.push_back({float(i % 7) - 3.0f, float(i % 13), 0.5f + (i % 5) * 0.1f, -1.0f, 0.3f, 0.3f, false});
    Box player{0, 0, 0, 5.24f, 0.3f, 0.4f, false};
    const float dt = 1.0f / 60.0f;
    long contacts = 0;
    for (auto _ : state) {
        player.y += player.vy * dt;
        for (Box& b : boxes) {
            b.x += b.vx * dt;
            b.y += b.vy * dt;
            if (b.x > 1.9f || b.x < -1.9f) b.vx = -b.vx;
            if (b.y < player.y - 6) b.y += 20;
            bool now = std::fabs(b.x - player.x) <= b.hw + player.hw && std::fabs(b.y - player.y) <= b.hh + player.hh;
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

BENCHMARK_MAIN();
