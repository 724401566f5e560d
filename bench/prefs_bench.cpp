// The prefs store's cost on the main thread. A set is a lookup and an assignment: no allocation, no
// serialisation, no disk. The floor is the same lookup and assignment on a bare std::map; the
// "new best every frame" case is what a run that keeps beating the best score does: a set and a
// tick each frame, with a save handed to the writer thread once an interval.
//
// allocs/op counts the allocations made on the benchmark's own thread (the writer thread's are
// its business) and must read 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "engine/prefs/FileOps.h"
#include "engine/prefs/PrefsDocument.h"
#include "engine/prefs/PrefsStore.h"

namespace {

thread_local long long t_allocations = 0;

}  // namespace

// The counting operator new hands out malloc's memory, so its delete is free(); GCC, seeing both
// inlined into the same function, would take that for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using eng::PrefsStore;

class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("skyvolt-prefs-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "prefs.json"; }

private:
    std::filesystem::path path_;
};

// The keys a player's store holds after a few runs.
void fill(PrefsStore& store) {
    for (const char* key : {"HighScore", "SoundPref", "MusicPref", "Temp_Music", "HapticPref", "DefaultPref",
                            "FirstPreff11", "ReviewInt", "Temp_N", "MyAds2", "MyAds3"})
        store.setInt(key, 1);
    for (const char* key : {"CurrentSelectedBG", "1IsUnlocked", "2IsUnlocked"}) store.setString(key, "1");
}

void allocationsPerOp(benchmark::State& state, long long before) {
    state.counters["allocs/op"] = double(t_allocations - before) / double(state.iterations());
}

void BM_MapAssignFloor(benchmark::State& state) {
    std::map<std::string, int, std::less<>> map{{"HighScore", 0}};
    int i = 0;
    const long long before = t_allocations;
    for (auto _ : state) {
        auto it = map.find(std::string_view("HighScore"));
        it->second = ++i;
        benchmark::DoNotOptimize(it->second);
    }
    allocationsPerOp(state, before);
}
BENCHMARK(BM_MapAssignFloor);

void BM_SetInt(benchmark::State& state) {
    Folder folder;
    PrefsStore store(folder.file());
    fill(store);
    int i = 0;
    const long long before = t_allocations;
    for (auto _ : state) store.setInt("HighScore", ++i);
    allocationsPerOp(state, before);
}
BENCHMARK(BM_SetInt);

void BM_SetIntLongKey(benchmark::State& state) {  // a key too long for a string's own buffer
    Folder folder;
    PrefsStore store(folder.file());
    fill(store);
    store.setInt("MyAdsBackgroundNumber12", 0);
    int i = 0;
    const long long before = t_allocations;
    for (auto _ : state) store.setInt("MyAdsBackgroundNumber12", ++i);
    allocationsPerOp(state, before);
}
BENCHMARK(BM_SetIntLongKey);

void BM_SetString(benchmark::State& state) {
    Folder folder;
    PrefsStore store(folder.file());
    fill(store);
    int i = 0;
    const long long before = t_allocations;
    for (auto _ : state) store.setString("CurrentSelectedBG", ++i % 2 ? "1" : "2");
    allocationsPerOp(state, before);
}
BENCHMARK(BM_SetString);

void BM_TickClean(benchmark::State& state) {
    Folder folder;
    PrefsStore store(folder.file());
    fill(store);
    store.flush();
    const long long before = t_allocations;
    for (auto _ : state) store.tick(1.0 / 60);
    allocationsPerOp(state, before);
}
BENCHMARK(BM_TickClean);

// Counts the saves that reach the disk (on the writer thread).
class CountingOps : public eng::FileOps {
public:
    std::atomic<long long> saves{0};

protected:
    int injectedError(eng::FileOp op, const std::string&) override {
        if (op == eng::FileOp::Rename) ++saves;
        return 0;
    }
};

// A frame of a run that beats the best score every frame: the writer gets a save every interval,
// or, when the disk is slower than that, as soon as it has done the last one.
void BM_NewBestEveryFrame(benchmark::State& state) {
    Folder folder;
    CountingOps ops;
    PrefsStore store(folder.file(), ops);
    store.load();
    fill(store);
    store.flush();
    for (int warm = 0; warm < 4; ++warm) {  // the save buffers reach their size
        store.setInt("HighScore", -warm);
        store.flush();
    }
    int i = 0;
    const long long savesBefore = ops.saves;
    const long long before = t_allocations;
    for (auto _ : state) {
        store.setInt("HighScore", ++i);
        store.tick(PrefsStore::kSaveInterval / 180);  // a save every 180 frames
    }
    allocationsPerOp(state, before);
    const long long allocations = t_allocations - before;
    const long long saves = ops.saves - savesBefore;
    store.flush();
    state.counters["saves"] = double(saves);
    state.counters["allocs/save"] = saves ? double(allocations) / double(saves) : 0.0;
}
BENCHMARK(BM_NewBestEveryFrame);

// What a save costs the main thread before it goes to the writer: the file's bytes, into a buffer
// kept from the last save.
void BM_SerialiseForASave(benchmark::State& state) {
    Folder folder;
    PrefsStore store(folder.file());
    fill(store);
    eng::PrefsInts ints;
    eng::PrefsStrings strings;
    for (const char* key : {"HighScore", "SoundPref", "MusicPref", "Temp_Music", "HapticPref", "DefaultPref",
                            "FirstPreff11", "ReviewInt", "Temp_N", "MyAds2", "MyAds3"})
        ints.emplace(key, 1200);
    for (const char* key : {"CurrentSelectedBG", "1IsUnlocked", "2IsUnlocked"}) strings.emplace(key, "true");
    std::string buffer;
    eng::PrefsDocument::write(ints, strings, buffer);
    const long long before = t_allocations;
    for (auto _ : state) {
        eng::PrefsDocument::write(ints, strings, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    allocationsPerOp(state, before);
}
BENCHMARK(BM_SerialiseForASave);

}  // namespace

BENCHMARK_MAIN();
