// Deep content: object trees, template copies and chains of templates deeper than the readers and
// builders may walk, and JSON values nested far deeper than a message shows. Each stops the load
// with one line, where it used to exhaust the stack.
#include "engine/content/PlanReader.h"
#include "tests/engine/ContentTestFixture.h"

using namespace eng;

namespace {

// `levels` objects named N, each the only child of the one before; `innermost` ends the last entry.
std::string objectChain(int levels, const std::string& innermost = "") {
    std::string s;
    for (int i = 1; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "N")" + innermost + "}";
    for (int i = 1; i < levels; ++i) s += "]}";
    return s;
}

std::string scene(const std::string& root) { return R"({"objects": [)" + root + "]}"; }

std::string nestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class ContentDepthTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_test::registerTestTypes();
        library.install(world);
    }

    // Loads scenes/Case.json: "" when it loads, else its one error line.
    std::string load(const std::string& json) {
        scratch.write("scenes/Case.json", json);
        LogCapture log;
        bool loaded = world.loadSceneNow("Case");
        EXPECT_EQ(log.lines().size(), loaded ? 0u : 1u);
        if (loaded || log.lines().empty()) return "";
        EXPECT_TRUE(world.roots().empty());
        return log.lines()[0].text;
    }

    static int depthOf(const GameObject* o) {
        int depth = 0;
        for (; o; o = o->parent()) ++depth;
        return depth;
    }

    content_test::ScratchContent scratch;
    ContentLibrary library{scratch.root()};
    World world;
};

const std::string kTooDeep = "objects nest more than " + std::to_string(PlanReader::kMaxDepth) + " levels deep";

TEST_F(ContentDepthTest, ObjectsNestUpToTheLimit) {
    const int limit = PlanReader::kMaxDepth;
    EXPECT_EQ(load(scene(objectChain(limit, R"(, "tag": "Deepest")"))), "");
    EXPECT_EQ(depthOf(world.findWithTag("Deepest")), limit);

    for (int levels : {limit + 1, 20000}) {
        SCOPED_TRACE(levels);
        std::string line = load(scene(objectChain(levels)));
        EXPECT_EQ(line.rfind("content/scenes/Case.json: /N/N/", 0), 0u) << line.substr(0, 80);
        EXPECT_NE(line.find("/N: children: " + kTooDeep), std::string::npos) << line.substr(0, 80);
    }
}

TEST_F(ContentDepthTest, ACopyCountsTheLevelsItsTemplateBrings) {
    const int tall = 200;
    scratch.write("templates/tall.json", R"({"root": )" + objectChain(tall) + "}");
    const std::string copy = R"(, "children": [{"template": "templates/tall", "name": "Copy"}])";
    const int fits = PlanReader::kMaxDepth - tall;   // the copy's root is one level below
    EXPECT_EQ(load(scene(objectChain(fits, copy))), "");
    std::string line = load(scene(objectChain(fits + 1, copy)));
    EXPECT_NE(line.find("/N/Copy: template: " + kTooDeep), std::string::npos) << line.substr(0, 80);
}

TEST_F(ContentDepthTest, TemplatesNestUpToTheLimit) {
    // templates/tK holds a copy of templates/tK+1, and the last one none: t0 starts one more
    // template loading inside another than the limit allows, t1 as many as it allows.
    const size_t limit = ContentLibrary::kMaxTemplateNesting;
    for (size_t k = 0; k <= limit; ++k) {
        std::string next = "templates/t" + std::to_string(k + 1);
        std::string inner = k < limit ? R"(, "children": [{"template": ")" + next + R"("}])" : "";
        scratch.write("templates/t" + std::to_string(k) + ".json", R"({"root": {"name": "T")" + inner + "}}");
    }
    std::string line = load(scene(R"({"template": "templates/t0"})"));
    EXPECT_NE(line.find("content/templates/t" + std::to_string(limit) + ".json: templates nest more than " +
                        std::to_string(limit) + " deep (templates/t0 -> templates/t1 -> "),
              std::string::npos)
        << line;
    EXPECT_EQ(load(scene(R"({"template": "templates/t1"})")), "");
}

TEST_F(ContentDepthTest, DeeplyNestedValuesAreDescribedWithoutExhaustingTheStack) {
    const std::string deep = nestedLists(100000);
    const std::string shown = "got " + std::string(57, '[') + "...";
    scratch.write("animations/deep.json", R"({"loop": )" + deep + "}");
    const std::pair<std::string, std::string> cases[] = {
        {scene(R"({"name": "A", "components": [{"type": "ContentProbe", "speed": )" + deep + "}]}"),
         "content/scenes/Case.json: /A: ContentProbe.speed: expected float, " + shown},
        {scene(R"({"name": )" + deep + "}"), "content/scenes/Case.json: objects[0]: name: expected a non-empty text, " + shown},
        {scene(deep), "content/scenes/Case.json: objects[0]: expected an object entry, " + shown},
        {scene(R"({"name": "A", "components": [{"type": "ContentProbe", "anim": "deep"}]})"),
         "content/animations/deep.json: loop: expected bool, " + shown},
    };
    for (const auto& [json, want] : cases) {
        std::string line = load(json);
        EXPECT_NE(line.find(want), std::string::npos) << line;
    }
    // Shallow enough to show in full, a value reads as written.
    EXPECT_EQ(JsonFile::describe(JsonFile::Json::parse(nestedLists(3))), "[[[]]]");
    EXPECT_EQ(JsonFile::describe(JsonFile::Json::parse(nestedLists(70))), std::string(57, '[') + "...");
}

}  // namespace
