// Scenes: a build list, loads at the end of the frame, survivors, and the callbacks of what goes.
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;
using Strings = std::vector<std::string>;

namespace {

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world.setBuildList({"1.Loading", "2.Home", "3.GamePlay"});
        // Each scene consists of one root object whose recorder writes under the scene's name, so
        // the journal can be read scene by scene.
        world.setSceneBuilder([this](World& w, const std::string& name) {
            if (name == "Broken") return false;
            GameObject* o = w.createObject(name + "-root");
            recorder(o, name);
            return true;
        });
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndRemovesWhatDoesNotSurvive) {
    ASSERT_TRUE(world.loadSceneNow("2.Home"));
    GameObject* keeper = world.createObject("RConfig");
    keeper->setSurvivesSceneLoad(true);
    recorder(keeper, "keeper");
    // Lets the starting callbacks of Home and the keeper pass, so that after clearing the journal
    // holds only the frame of the load.
    frames(1);
    journal.clear();

    world.requestSceneLoad("3.GamePlay");
    // The request alone changes nothing; the old scene stays active until the frame has run.
    EXPECT_EQ(world.activeScene(), "2.Home");
    frames(1);
    EXPECT_EQ(world.activeScene(), "3.GamePlay");
    // Positions in the build list count from 0, so the third name is 2.
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_EQ(world.find("2.Home-root"), nullptr);
    EXPECT_NE(world.find("3.GamePlay-root"), nullptr);
    EXPECT_EQ(world.find("RConfig"), keeper);
    // The old scene gets its whole frame before it is disabled and destroyed. The new one wakes
    // after that and has no update yet.
    EXPECT_EQ(of("2.Home"), (Strings{"fixed", "update", "late", "disable", "destroy"}));
    EXPECT_EQ(of("3.GamePlay"), (Strings{"awake", "enable"}));
    auto k = of("keeper");
    EXPECT_EQ(std::count(k.begin(), k.end(), "destroy"), 0);
}

TEST_F(SceneTest, LoadByBuildIndexAndAFailedBuildIsReported) {
    world.requestSceneLoad(1);
    frames(1);
    EXPECT_EQ(world.activeScene(), "2.Home");
    EXPECT_FALSE(world.loadSceneNow("Broken"));
    EXPECT_TRUE(world.sceneLoadFailed());
}

}  // namespace

namespace {
// Services are looked up by type, so these need no content, only to be two different types.
struct PushProbe {
    virtual ~PushProbe() = default;
};
struct OtherProbe {};
}  // namespace

TEST(WorldServices, AnswerWhatTheFrontEndProvidedAndNullOtherwise) {
    eng::World world;
    PushProbe push;
    EXPECT_EQ(world.service<PushProbe>(), nullptr);
    world.provide<PushProbe>(&push);
    EXPECT_EQ(world.service<PushProbe>(), &push);
    EXPECT_EQ(world.service<OtherProbe>(), nullptr);
    // Providing null withdraws the service.
    world.provide<PushProbe>(nullptr);
    EXPECT_EQ(world.service<PushProbe>(), nullptr);
}
