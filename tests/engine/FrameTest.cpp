// Time, physics steps, the order of a frame, delayed calls by name and waiting routines.
#include "engine/anim/Animator.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;
using Strings = std::vector<std::string>;

namespace {

class FrameTest : public WorldTest {};

TEST_F(FrameTest, OneStepAFrameAtSixtyAndTheScaleMultipliesGameTime) {
    struct Stepper : Component {
        int steps = 0;
        float lastDt = 0;
        void fixedUpdate() override {
            ++steps;
            lastDt = world().time().deltaTime();
        }
    };
    auto* s = world.createObject("s")->addComponent<Stepper>();
    frames(60);
    EXPECT_EQ(s->steps, 60);
    EXPECT_FLOAT_EQ(s->lastDt, 1.0f / 60);
    EXPECT_NEAR(world.time().time(), 1.0, 1e-6);

    // Slow motion that scales the step too keeps one step a frame.
    world.time().setTimeScale(0.15f);
    world.time().setFixedDeltaTime(0.15f / 60);
    s->steps = 0;
    frames(60);
    EXPECT_EQ(s->steps, 60);
    EXPECT_NEAR(world.time().time(), 1.15, 1e-4);

    // Slow motion alone thins the steps out.
    world.time().setFixedDeltaTime(1.0f / 60);
    world.time().setTimeScale(0.5f);
    s->steps = 0;
    frames(60);
    EXPECT_NEAR(s->steps, 30, 1);

    // Scale 0 stops steps and game time.
    world.time().setTimeScale(0);
    s->steps = 0;
    double t = world.time().time();
    frames(30);
    EXPECT_EQ(s->steps, 0);
    EXPECT_EQ(world.time().time(), t);
    EXPECT_EQ(world.time().deltaTime(), 0);
}

TEST_F(FrameTest, ALongFrameRunsAtMostTheCappedNumberOfSteps) {
    struct Stepper : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto* s = world.createObject("s")->addComponent<Stepper>();
    world.frame(1.0);   // a one-second hitch
    EXPECT_EQ(s->steps, Time::kMaxStepsPerFrame);
    s->steps = 0;
    frames(1);
    EXPECT_LE(s->steps, 2);   // the backlog is dropped, not replayed
}

TEST_F(FrameTest, StagesOfAFrameComeInOrder) {
    // One clip whose event lands in the first frame, one delayed call due in that frame.
    static AnimationClipAsset clip;
    clip.name = "order";
    clip.length = 1;
    clip.events = {{0.0f, "Ping", false, 0, ""}};
    world.beginBatch();
    GameObject* o = world.createObject("a");
    recorder(o, "a");
    auto* anim = o->addComponent<Animator>();
    anim->clip = &clip;
    world.endBatch();
    o->getComponent<Recorder>()->invoke("PingWith", 0);   // unknown arg call by name runs with no argument
    frames(1);
    EXPECT_EQ(of("a"), (Strings{"awake", "enable", "start", "fixed", "update", "PingWith 0", "Ping", "late"}));
}

TEST_F(FrameTest, DelayedCallFiresOnceInGameTimeAndOnlyIfItsComponentStillExists) {
    GameObject* o = world.createObject("a");
    auto* r = o->addComponent<Recorder>();
    r->invoke("Ping", 1.0f);
    world.time().setTimeScale(0.5f);   // one second of game time is two of real time
    frames(119);
    EXPECT_EQ(r->pings, 0);
    frames(2);
    EXPECT_EQ(r->pings, 1);
    frames(200);
    EXPECT_EQ(r->pings, 1);

    r->invoke("Ping", 0.1f);
    EXPECT_TRUE(r->isInvoking("Ping"));
    world.destroy(o);
    frames(60);   // gone before its time: nothing runs, nothing breaks
    world.time().setTimeScale(0);
    GameObject* p = world.createObject("b");
    auto* q = p->addComponent<Recorder>();
    q->invoke("Ping", 0.1f);
    frames(60);
    EXPECT_EQ(q->pings, 0);   // scale 0 stops delays
}

TEST_F(FrameTest, UnknownMethodIsReportedAndNothingIsScheduled) {
    LogCapture log;
    auto* r = world.createObject("a")->addComponent<Recorder>();
    r->invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(r->isInvoking("NoSuchMethod"));
    EXPECT_TRUE(log.contains("NoSuchMethod"));
}

TEST_F(FrameTest, ALoopOfZeroDelayCallsIsReportedInsteadOfHanging) {
    struct Looper : Component {
        long calls = 0;
        void Again() {
            ++calls;
            invoke("Again", 0);
        }
        static void reflect(TypeBuilder<Looper>& t) { t.method("Again", &Looper::Again); }
    };
    TypeRegistry::instance().registerType<Looper>("Looper");
    LogCapture log;
    auto* l = world.createObject("l")->addComponent<Looper>();
    l->invoke("Again", 0);
    frames(1);
    EXPECT_EQ(l->calls, World::kMaxDelayedCallsPerFrame);
    EXPECT_TRUE(log.contains("delayed calls"));
}

TEST_F(FrameTest, RoutineWaitsInGameTimeAndStopsWithItsComponent) {
    GameObject* o = world.createObject("a");
    auto* r = o->addComponent<Recorder>();
    std::vector<double> at;
    Routine routine;
    for (int i = 0; i < 3; ++i) routine.wait(0.2f).then([&] { at.push_back(world.time().time()); });
    world.time().setTimeScale(0.5f);
    world.startRoutine(r, routine);
    frames(200);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.2, 0.01);
    EXPECT_NEAR(at[2], 0.6, 0.02);

    at.clear();
    world.startRoutine(r, routine);
    frames(30);   // 0.25 s of game time: the first step has run
    world.destroy(o);
    frames(100);
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(FrameTest, LookUpsSeeActiveObjectsOnly) {
    GameObject* a = world.createObject("Ramp");
    a->setTag("Player");
    auto* r = a->addComponent<Recorder>();
    EXPECT_EQ(world.find("Ramp"), a);
    EXPECT_EQ(world.findWithTag("Player"), a);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), r);
    a->setActive(false);
    EXPECT_EQ(world.find("Ramp"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.findComponent(*TypeRegistry::instance().find("Recorder"), true), r);
}

}  // namespace
