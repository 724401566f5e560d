// Steady frames of real play, headless, allocate nothing: the play scene of content/ with its
// settings in a file (so saves go through the store's writer), tapped as BM_Play taps it, through
// hazards made and removed, the fall, the fail panel and its offers, and a best score set in
// every frame of a first run (fresh settings) or never (an old best far above). As a front end does
// between frames, storage for copies of every template is made ahead after each load
// (World::reserveCopies); the count-down is the warm-up. Counted only in a build configured with
// -DSKYVOLT_COUNT_ALLOCATIONS=ON; the program exits 1 when a measured frame allocated.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlayWorld.h"
#include "engine/memory/HeapCount.h"
#include "engine/scene/Refs.h"
#include "game/state/StoredPrefs.h"

namespace {

constexpr int kTapEvery = 12;
constexpr uint32_t kSeed = 7;
constexpr int kFramesAfterTheFall = 300;  // the fail panel, its offers and its count-down
bool gAllocated = false;

// What the desktop's Prewarm does with templates: copies of each made ahead and freed.
void ReserveTemplateCopies(eng::World& world) {
    std::vector<eng::GameObject*> templates;
    for (eng::Component* c : world.allComponents())
        if (!c->removed()) eng::TemplateRef::collect(*c, templates);
    for (size_t i = 0; i < templates.size(); ++i) {
        std::vector<eng::GameObject*> stack{templates[i]};
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components()) eng::TemplateRef::collect(*c, templates);
            for (eng::GameObject* ch : o->children()) stack.push_back(ch);
        }
    }
    for (eng::GameObject* t : templates) world.reserveCopies(*t, eng::World::kCopiesAhead);
}

void BM_SteadyAllocations(benchmark::State& state) {
    if (!eng::HeapCount::counting()) {
        state.SkipWithError("not counted: configure with -DSKYVOLT_COUNT_ALLOCATIONS=ON");
        return;
    }
    const bool oldBest = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("alloc_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        bench::PlayWorld play(kSeed, dir / "prefs.json");
        if (oldBest) play.world().prefs().setInt(StoredPrefs::HighScoreKey, 1000000);
        const auto getReady = [&] {
            play.frame();   // the load's removals done
            ReserveTemplateCopies(play.world());
            play.untilRunStarts();
        };
        getReady();
        long f = 0, afterFall = -1;
        uint64_t allocations = 0, frames = 0, allocatingFrames = 0;
        for (auto _ : state) {
            if (f % kTapEvery == 0) play.tap();
            const uint64_t before = eng::HeapCount::onThisThread();
            eng::HeapCount::printStacks(true);
            play.frame();
            eng::HeapCount::printStacks(false);
            const uint64_t made = eng::HeapCount::onThisThread() - before;
            allocations += made;
            allocatingFrames += made > 0;
            ++frames;
            ++f;
            if (afterFall < 0 && play.failed()) afterFall = 0;
            if (afterFall >= 0 && ++afterFall > kFramesAfterTheFall) {
                state.PauseTiming();
                play.restart();
                getReady();
                f = 0;
                afterFall = -1;
                state.ResumeTiming();
            }
        }
        state.counters["allocations"] = double(allocations);
        state.counters["per frame"] = double(allocations) / double(frames ? frames : 1);
        state.counters["frames allocating"] = double(allocatingFrames);
        if (allocations > 0) {
            gAllocated = true;
            std::fprintf(stderr, "alloc_bench: %llu allocations in %llu steady frames (%llu frames allocated)\n",
                         static_cast<unsigned long long>(allocations), static_cast<unsigned long long>(frames),
                         static_cast<unsigned long long>(allocatingFrames));
        }
    }
    std::filesystem::remove_all(dir);
}
// 0: fresh settings, a new best all through the first run; 1: an old best that no run reaches.
BENCHMARK(BM_SteadyAllocations)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gAllocated ? 1 : 0;
}
