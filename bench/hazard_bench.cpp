// The cost of live hazards in the real play scene, headless: N copies of the game's own hazard
// templates (squirrels, spike and bomb ninjas, roofs, runners; not the bird, of which the game keeps
// one at a time) stand in the shaft above the ninja, which clings to its wall with its climb held at
// zero so that none is left behind. One hazard in 30 frames is removed from the bottom and a fresh
// one placed at the top, its overlap check a second later included, so the spawn and removal work is
// part of every figure. The generator's own spawns are held off, so that N stays N. The budgets: 330
// live hazards at 20,000 frames a second or more; the cost of a hazard flat from 10 to 1,000.
#include <benchmark/benchmark.h>

#include <climits>
#include <deque>
#include <vector>

#include "PlayWorld.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/ObstacleGenerator.h"

namespace {

constexpr float kGap = 2.5f;          // between two hazards, upwards
constexpr float kFirstAbove = 6.0f;   // the lowest above the ninja: out of reach of its throws
constexpr int kTurnoverFrames = 30;

class HazardField {
public:
    explicit HazardField(bench::PlayWorld& play) : play_(play) {
        eng::World& w = play.world();
        generator_ = w.findObjectOfType<ObstacleGenerator>();
        parent_ = w.find("ObstacleParent");
        if (!generator_ || !parent_) bench::PlayWorld::die("the play scene has no obstacle generator or ObstacleParent");
        for (const eng::TemplateRef& t : generator_->ObjectList)
            if (t && !t.get()->getComponent<BirdController>()) templates_.push_back(t.get());
        if (templates_.empty()) bench::PlayWorld::die("no hazard templates but the bird");
        top_ = PlayerController::Instance->transform().position().y + kFirstAbove - kGap;
    }

    void fill(int n) {
        for (int i = 0; i < n; ++i) place();
    }

    // Holds the climb and the generator, as the field needs; then one frame, with the turnover.
    void frame() {
        PlayerController::Instance->UpwardSpeed = 0;
        generator_->IncreasingInt = INT_MIN / 2;
        if (!live_.empty() && ++sinceTurnover_ == kTurnoverFrames) {
            sinceTurnover_ = 0;
            if (eng::GameObject* oldest = play_.world().resolve(live_.front())) play_.world().destroy(oldest);
            live_.pop_front();
            place();
        }
        play_.frame();
    }

private:
    void place() {
        eng::World& w = play_.world();
        eng::GameObject* copy = w.instantiate(templates_[next_++ % templates_.size()], parent_);
        top_ += kGap;
        eng::Vec3 at = copy->transform().position();
        copy->transform().setPosition({at.x, top_, 0});
        live_.push_back(copy->handle());
    }

    bench::PlayWorld& play_;
    ObstacleGenerator* generator_ = nullptr;
    eng::GameObject* parent_ = nullptr;
    std::vector<eng::GameObject*> templates_;
    std::deque<eng::Handle> live_;
    size_t next_ = 0;
    float top_ = 0;
    int sinceTurnover_ = 0;
};

void BM_LiveHazards(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::PlayWorld play(7);
    play.untilRunStarts();
    HazardField field(play);
    field.fill(n);
    for (int i = 0; i < 120; ++i) field.frame();   // their first frames and overlap checks
    if (play.failed()) bench::PlayWorld::die("the ninja fell while the field was set up");
    for (auto _ : state) field.frame();
    if (play.failed()) bench::PlayWorld::die("the ninja fell during the measurement");
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hazards"] = n;
}
BENCHMARK(BM_LiveHazards)->Arg(0)->Arg(10)->Arg(33)->Arg(100)->Arg(330)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
