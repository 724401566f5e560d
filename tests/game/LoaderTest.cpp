// The loading screen: the bar's pacing (never backwards, never faster than half its length a
// second, whole percentages between "Loading... " and "%") and the home screen loaded once, no
// sooner than 2.5 s and within the longest wait the random steps allow.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/Loader.h"
#include "tests/game/HomeTestWorld.h"

namespace {

using home_test::HomeTestWorld;

class LoaderTest : public HomeTestWorld {
protected:
    void SetUp() override {
        HomeTestWorld::SetUp();
        // The home scene is only recorded here, so the loading scene's end is what is measured.
        world.setSceneBuilder([this](eng::World& w, const std::string& name) {
            loads.push_back(name);
            return name == Loader::HomeScene ? true : library.buildScene(w, name);
        });
    }
    int homeLoads() const { return static_cast<int>(std::count(loads.begin(), loads.end(), Loader::HomeScene)); }
};

TEST_F(LoaderTest, BarPacesWithinItsBoundsAndOpensHomeOnce) {
    const std::regex labelForm("Loading\\.\\.\\. (0|[1-9][0-9]?|100)%");
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::Random::global().seed(seed);
        loads.clear();
        launch();
        auto* loader = world.findObjectOfType<Loader>();
        ASSERT_NE(loader, nullptr);
        eng::Ref<eng::Image> bar = loader->gameObject().getComponent<eng::Image>();
        eng::Ref<eng::Text> label = loader->Indicator;
        const double started = world.time().time();
        float last = 0;
        double loadedAt = -1;
        for (int frame = 0; frame < 60 * 30 && loadedAt < 0; ++frame) {
            frames(1);
            if (homeLoads() > 0) {
                loadedAt = world.time().time() - started;
                break;
            }
            const float fill = bar->fillAmount();
            const float step = fill - last;
            ASSERT_GE(step, 0.0f) << "the bar went backwards at frame " << frame;
            ASSERT_LE(step, Loader::MaxFillSpeed / 60.0f + 1e-6f) << "too fast at frame " << frame;
            ASSERT_TRUE(std::regex_match(label->text, labelForm)) << label->text;
            EXPECT_EQ(label->text, "Loading... " + std::to_string(static_cast<int>(std::nearbyint(fill * 100))) + "%");
            last = fill;
        }
        ASSERT_GE(loadedAt, 0) << "the home screen was never loaded";
        // 0.1 s first delay + 2 s of filling at the top speed + 0.4 s final delay.
        EXPECT_GE(loadedAt, 2.5 - 1e-6);
        // At worst 21 steps of 0.05 each a second apart, after 0.7 s, then 1.5 s.
        EXPECT_LE(loadedAt, 0.7 + 21 * 1.0 + 0.3 + 1.5 + 0.1);
        EXPECT_FLOAT_EQ(last, 1.0f);
        EXPECT_EQ(homeLoads(), 1);
        EXPECT_TRUE(audio.clips.empty()) << "the loading screen makes no sound";
        EXPECT_TRUE(haptics.pulses.empty());
    }
}

// Kept alive past its load, the loader shows that a full bar, frame after frame, asks only once.
TEST_F(LoaderTest, AFullBarRequestsTheHomeScreenOnlyOnce) {
    launch();
    auto* loader = world.findObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    eng::GameObject* root = &loader->gameObject();
    while (root->parent()) root = root->parent();
    root->setSurvivesSceneLoad(true);
    frames(1);               // the first frame starts the bar from 0
    loader->incrFloat = 5;   // far past full: the bar tops out and stays there
    frames(60 * 6);
    EXPECT_EQ(homeLoads(), 1);
    EXPECT_TRUE(loader->loopOnce);
    EXPECT_GT(loader->incrFloat, 5.0f);   // the target keeps growing after the bar is full
    EXPECT_EQ(loader->Indicator->text, "Loading... 100%");
}

}  // namespace
