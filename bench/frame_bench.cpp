// The cost of a frame of game logic, headless: a scene of N objects of which 30% carry moving trigger
// volumes, one moving body (the player) and animated children; N doubles from 100 to 1600 to show
// how the cost grows. The budget: 200 objects at 50,000 frames a second or more on one core.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

using namespace eng;

namespace {

// Moves its object up and down each physics step, as hazards and the climber do.
class Mover : public Component {
public:
    float phase = 0;
    float speed = 1;
    void fixedUpdate() override {
        phase += world().time().deltaTime() * speed;
        Vec3 p = transform().localPosition();
        p.y = std::sin(phase) * 4;
        transform().setLocalPosition(p);
    }
};

AnimationClipAsset makeClip() {
    AnimationClipAsset c;
    c.name = "bob";
    c.length = 1;
    c.loop = true;
    c.tracks = {{"", AnimProperty::RotZ, {{0, 0}, {0.5f, 20}, {1, 0}}, {}}, {"", AnimProperty::ScaleX, {{0, 1}, {1, 1.2f}}, {}}};
    return c;
}

void buildScene(World& w, int objects, const AnimationClipAsset& clip) {
    GameObject* player = w.createObject("Player");
    player->addComponent<Body>();
    player->addComponent<Mover>()->speed = 2;
    player->addComponent<BoxCollider>()->size = {0.6f, 0.8f, 0};
    int triggers = objects * 3 / 10;
    for (int i = 1; i < objects; ++i) {
        GameObject* o = w.createObject("o" + std::to_string(i));
        o->transform().setLocalPosition({(i % 7) - 3.0f, float(i % 11), 0});
        if (i <= triggers) {
            o->addComponent<CircleCollider>()->radius = 0.3f;
            auto* m = o->addComponent<Mover>();
            m->phase = float(i);
            m->speed = 0.5f + (i % 5) * 0.1f;
        } else if (i % 3 == 0) {
            // Animated children under a few parents.
            GameObject* c = w.createObject("anim", o);
            c->addComponent<Animator>()->clip = &clip;
        }
    }
}

void BM_Frame(benchmark::State& state) {
    registerEngineTypes();
    World world;
    AnimationClipAsset clip = makeClip();
    buildScene(world, static_cast<int>(state.range(0)), clip);
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns/object"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
