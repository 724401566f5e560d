// Values that mean nothing: a number field's range, and where an object may stand, how it may turn
// and how large it may be. A value outside stops the load with the field's one line; the bounds
// themselves load.
#include "engine/content/SceneNeeds.h"
#include "tests/engine/ContentTestFixture.h"

using namespace eng;

namespace {

class RangedProbe : public Component {
public:
    int lives = 3;
    float speed = 1;
    Vec3 size{1, 1, 0};
    std::vector<float> shares;

    template <class B>
    static void reflect(B& t) {
        t.field("lives", &RangedProbe::lives, FieldRange{1, 9});
        t.field("speed", &RangedProbe::speed, FieldRange{0, 100});
        t.field("size", &RangedProbe::size, FieldRange{0, 50});
        t.field("shares", &RangedProbe::shares, FieldRange::unit());
    }
};

class ContentRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_test::registerTestTypes();
        TypeRegistry::instance().registerType<RangedProbe>("RangedProbe");
    }
    // The one error line of loading `objects`, or "" when it loads.
    std::string load(const std::string& objects) {
        scratch.write("scenes/Case.json", R"({"objects": [)" + objects + "]}");
        World world;
        ContentLibrary library(scratch.root());
        library.install(world);
        LogCapture log;
        bool ok = world.loadSceneNow("Case");
        EXPECT_EQ(ok, log.lines().empty());
        return log.lines().empty() ? "" : log.lines()[0].text;
    }
    static std::string probeObject(const std::string& fields) {
        return R"({"name": "A", "components": [{"type": "RangedProbe", )" + fields + "}]}";
    }
    // `objects` load, or stop with a line holding `error`.
    void expectLoad(const std::string& objects, const char* error) {
        SCOPED_TRACE(objects);
        std::string line = load(objects);
        if (!error) {
            EXPECT_EQ(line, "");
        } else {
            EXPECT_NE(line.find(error), std::string::npos) << line;
        }
    }
    content_test::ScratchContent scratch;
};

TEST_F(ContentRangeTest, ANumberOutsideItsFieldsRangeStopsTheLoad) {
    struct Case {
        const char* fields;
        const char* error;   // nullptr: it loads
    };
    const Case cases[] = {
        {R"("lives": 1, "speed": 0, "size": [0, 50, 0], "shares": [0, 1])", nullptr},   // the bounds load
        {R"("lives": 9, "speed": 100, "shares": [])", nullptr},
        {R"("lives": 0)", "content/scenes/Case.json: /A: RangedProbe.lives: expected a whole number from 1 to 9, got 0"},
        {R"("speed": -1e9)", "/A: RangedProbe.speed: expected a number from 0 to 100, got -1000000000.0"},
        {R"("speed": 100.001)", "RangedProbe.speed: expected a number from 0 to 100, got 100.001"},
        {R"("size": [1, 1e38])", "RangedProbe.size: expected each part from 0 to 50, got [1,1e+38]"},
        {R"("size": [1, 1, -1])", "RangedProbe.size: expected each part from 0 to 50"},
        {R"("shares": [0.5, 1.5])", "RangedProbe.shares[1]: expected a number from 0 to 1, got 1.5"},
    };
    for (const Case& c : cases) expectLoad(probeObject(c.fields), c.error);
}

TEST_F(ContentRangeTest, AnObjectStandsTurnsAndScalesWithinTheWorld) {
    struct Case {
        const char* object;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "A", "position": [-100000, 100000, 5], "rotation": [-360, 360, 0], "scale": [0.001, -1000]})", nullptr},
        {R"({"name": "A", "position": [0, 3e38]})", "/A: position: expected each part from -100000 to 100000, got [0,3e+38]"},
        {R"({"name": "A", "rotation": [0, 0, 1e30]})", "/A: rotation: expected each part from -360 to 360"},
        {R"({"name": "A", "scale": [0, 1]})", "/A: scale: a part of a scale cannot be nearer 0 than 0.001"},
        {R"({"name": "A", "scale": [1, 1, 0]})", "/A: scale: a part of a scale cannot be nearer 0 than 0.001"},
        {R"({"name": "A", "scale": [1e4, 1]})", "/A: scale: expected each part from -1000 to 1000"},
        {R"({"name": "A", "children": [{"name": "B", "position": [1e6, 0]}]})", "/A/B: position: expected each part"},
    };
    for (const Case& c : cases) expectLoad(c.object, c.error);
}

// A scene the game names may need a component to be anything at all: without one, anywhere in
// it (inside a template copy too), it is a content error rather than a screen that waits for ever.
TEST_F(ContentRangeTest, ASceneWithoutWhatItIsBuiltAroundIsAContentError) {
    SceneNeeds::require("Needing", "ContentProbe", "the probing scene");
    const std::pair<const char*, bool> cases[] = {
        {R"({"objects": []})", false},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "BoxCollider"}]}]}]})", false},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "ContentProbe"}]}]}]})", true},
        {R"({"objects": [{"template": "templates/part", "name": "P"}]})", true},   // the part's body holds one
    };
    for (const auto& [json, loads] : cases) {
        SCOPED_TRACE(json);
        scratch.write("scenes/Needing.json", json);
        World world;
        ContentLibrary library(scratch.root());
        library.install(world);
        LogCapture log;
        EXPECT_EQ(world.loadSceneNow("Needing"), loads);
        if (loads) continue;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "content/scenes/Needing.json: the probing scene needs a ContentProbe and holds none");
        EXPECT_TRUE(world.roots().empty());
    }
}

}  // namespace
