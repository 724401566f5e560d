// Content errors: each stops the load with one line naming the file, the object path and the field,
// and leaves the world as it was.
#include "tests/engine/ContentTestFixture.h"

using namespace eng;

namespace {

// One row is one test: json is written out as scenes/Case.json, and the single line the load logs
// must hold fragment somewhere in it. The match is a substring search, so a row may leave out the
// file prefix or the tail of the message. name ends up in the test's own name, so it must be
// unique in the table and made of letters, digits or underscores.
struct BadScene {
    const char* name;
    std::string json;
    std::string fragment;   // of the one error line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadScene. A failing test then shows the row's name instead of a dump of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

// A scene file with one object "/A" carrying the given components, and "/B" with none.
std::string sceneWith(const std::string& components) {
    // The text lands between the brackets as it is, so it must be a comma-separated list of JSON
    // objects. "/B" is there for references that find their object but not the component they
    // want, as in MissingComponent and HandlerTargetLacksComponent.
    return R"({"objects": [{"name": "A", "components": [)" + components + R"(]}, {"name": "B"}]})";
}
// The fields follow a comma, so they cannot be empty: a trailing comma would turn the row into a
// malformed JSON case. Passing "count": 2.5 gives {"type": "ContentProbe", "count": 2.5} on object
// A.
std::string probeWith(const std::string& fields) { return sceneWith(R"({"type": "ContentProbe", )" + fields + "}"); }

// This has to stand above the table, because both are initialised at run time in the order they
// are written. Rows that begin with it also pin down that the object path or message follows the
// file name directly.
const std::string kFile = "content/scenes/Case.json: ";

const BadScene kBadScenes[] = {
    {"UnknownComponent", sceneWith(R"({"type": "Nope"})"), kFile + "/A: components[0]: unknown component type \"Nope\""},
    {"AbstractComponent", sceneWith(R"({"type": "Collider"})"), "/A: Collider: Collider is abstract"},
    {"MissingType", sceneWith(R"({"speed": 1})"), "/A: components[0]: missing \"type\""},
    {"UnknownField", probeWith(R"("speeed": 1)"), kFile + "/A: ContentProbe.speeed: unknown field"},
    {"PrivateField", probeWith(R"("secret": 1)"), "/A: ContentProbe.secret: a private field cannot be set from content"},
    {"StaticField", probeWith(R"("shared": 1)"), "/A: ContentProbe.shared: a static field cannot be set from content"},
    {"WrongTypeInAChild",
     R"({"objects": [{"name": "Player", "children": [{"name": "Body", "components": [
        {"type": "ContentProbe", "speed": "fast"}]}]}]})",
     kFile + "/Player/Body: ContentProbe.speed: expected float, got \"fast\""},
    {"FloatForInt", probeWith(R"("count": 2.5)"), "ContentProbe.count: expected int, got 2.5"},
    {"IntOutOfRange", probeWith(R"("count": 3000000000)"), "ContentProbe.count: int out of range"},
    {"TextForBool", probeWith(R"("flag": "yes")"), "ContentProbe.flag: expected bool, got \"yes\""},
    {"ShortVector", probeWith(R"("offset": [1])"), "ContentProbe.offset: expected vector [x, y] or [x, y, z], got [1]"},
    {"BadHexColour", probeWith(R"("tint": "#12345")"), "ContentProbe.tint: expected colour"},
    {"ColourAboveOne", probeWith(R"("tint": [1, 2, 0])"), "ContentProbe.tint: expected colour"},
    {"EnabledNotBool", probeWith(R"("enabled": 1)"), "ContentProbe.enabled: expected bool, got 1"},
    {"ListNotArray", probeWith(R"("counts": 3)"), "ContentProbe.counts: expected a list of int, got 3"},
    {"BadListElement", probeWith(R"("counts": [1, "x"])"), "ContentProbe.counts[1]: expected int, got \"x\""},
    {"MissingObject", probeWith(R"("target": "/Nowhere")"), kFile + "/A: ContentProbe.target: no object at \"/Nowhere\""},
    {"MissingChildObject", probeWith(R"("targets": ["/B", "/B/C"])"), "ContentProbe.targets[1]: no object at \"/B/C\""},
    {"RelativePath", probeWith(R"("target": "B")"), "ContentProbe.target: expected a path starting with \"/\""},
    {"RootIsNoObject", probeWith(R"("target": "/")"), "ContentProbe.target: \"/\" names no object in a scene"},
    {"MissingComponent", probeWith(R"("peer": "/B")"), "ContentProbe.peer: no ContentProbe on \"/B\""},
    {"ComponentOfAnotherKind", probeWith(R"("volumes": ["/A:ContentProbe"])"),
     "ContentProbe.volumes[0]: a ContentProbe does not fit a reference to Collider"},
    {"UnknownComponentInReference", probeWith(R"("peer": {"object": "/B", "component": "Nope"})"),
     "ContentProbe.peer: unknown component type \"Nope\""},
    {"HandlerUnknownMethod", probeWith(R"("onTap": {"object": "/A", "component": "ContentProbe", "method": "Nope"})"),
     "ContentProbe.onTap: ContentProbe has no method \"Nope\" callable by name"},
    {"HandlerWrongArgument",
     probeWith(R"("onTap": {"object": "/A", "component": "ContentProbe", "method": "Count", "arg": "x"})"),
     "ContentProbe.onTap: ContentProbe.Count takes an int argument, the handler gives a text argument"},
    {"HandlerMissingArgument", probeWith(R"("onTap": {"object": "/A", "component": "ContentProbe", "method": "Count"})"),
     "ContentProbe.Count takes an int argument, the handler gives no argument"},
    {"HandlerTargetLacksComponent",
     probeWith(R"("handlers": [{"object": "/B", "component": "ContentProbe", "method": "Ping"}])"),
     "ContentProbe.handlers[0]: no ContentProbe on \"/B\""},
    {"MissingSprite", probeWith(R"("sprite": "world/nope")"),
     kFile + "/A: ContentProbe.sprite: content/sprites/world/nope.svg: missing file"},
    {"SpriteNameLeavesTheFolder", probeWith(R"("sprite": "../secret")"), "ContentProbe.sprite: bad sprite name \"../secret\""},
    {"MissingClip", probeWith(R"("clips": ["beep", "nope"])"),
     "ContentProbe.clips[1]: content/audio/nope: missing file (no .ogg or .wav)"},
    {"UnknownFont", probeWith(R"("font": "nope")"), "ContentProbe.font: content/fonts.json: no font \"nope\" in \"fonts\""},
    {"FontWithoutStyle", probeWith(R"("font": "broken")"), "content/fonts.json: fonts.broken: needs a \"style\" text"},
    {"BadAnimation", probeWith(R"("anim": "broken")"),
     "ContentProbe.anim: content/animations/broken.json: tracks[0].property: unknown property \"pos\""},
    {"MissingTemplateField", probeWith(R"("spawn": "templates/nope")"),
     "ContentProbe.spawn: content/templates/nope.json: missing file"},
    {"MissingTemplate", R"({"objects": [{"template": "templates/nope", "name": "P"}]})",
     kFile + "/P: template: content/templates/nope.json: missing file"},
    {"ErrorInsideATemplate", R"({"objects": [{"template": "templates/broken_part", "name": "P"}]})",
     "/P: template: content/templates/broken_part.json: /Body: ContentProbe.speed: expected float, got \"fast\""},
    {"TemplateContainsItself", R"({"objects": [{"template": "templates/loop"}]})",
     "content/templates/loop.json: the template refers to itself (templates/loop -> templates/loop)"},
    {"AddingToACopy", R"({"objects": [{"template": "templates/part", "name": "P", "components": [{"type": "CircleCollider"}]}]})",
     "/P: CircleCollider: the template has no CircleCollider to change"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", kFile + "/A: unknown key \"colour\""},
    {"MissingName", R"({"objects": [{"name": "A"}, {"tag": "x"}]})", kFile + "objects[1]: missing \"name\""},
    {"NameWithSlash", R"({"objects": [{"name": "A/B"}]})", "objects[0]: name: a name cannot hold \"/\""},
    {"SurvivorBelowTheRoot", R"({"objects": [{"name": "A", "children": [{"name": "B", "survives": true}]}]})",
     "/A/B: survives: only a root object of a scene can survive scene loads"},
    {"UnknownSceneKey", R"({"objects": [], "extra": 1})", kFile + "unknown key \"extra\""},
    {"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", kFile + "line 2, column 16: malformed JSON: syntax error"},
    {"NumberTooLarge", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0]}]}",
     kFile + "line 2, column 30: malformed JSON: number overflow parsing '1e999'"},
    {"NotAnObjectEntry", R"({"objects": [3]})", "objects[0]: expected an object entry, got 3"},
    // Text from the file that holds a line break still makes one line.
    {"KeyWithALineBreak", R"({"objects": [{"name": "A", "co\nlour": 1}]})", kFile + "/A: unknown key \"co?lour\""},
};

// GoogleTest makes a new fixture for each row, so no row sees another's files or objects. Several
// rows name content that no test here writes, such as templates/loop or the clip "beep", so the
// scratch folder has to bring it along.
class ContentErrorTest : public ::testing::TestWithParam<BadScene> {
protected:
    void SetUp() override { content_test::registerTestTypes(); }
    content_test::ScratchContent scratch;
    World world;
};

TEST_P(ContentErrorTest, StopsWithOneLineAndCreatesNothing) {
    const BadScene& c = GetParam();
    // The scene goes to disk before the library is made and installed, so the load finds this
    // row's text under the name Case.
    scratch.write("scenes/Case.json", c.json);
    ContentLibrary library(scratch.root());
    library.install(world);
    // Capture starts after install, so the count of one below covers the load alone.
    LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("Case"));
    EXPECT_TRUE(world.sceneLoadFailed());
    // This must be an assertion that ends the test, since the lines after it index the first entry
    // and an empty log has none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(c.fragment), std::string::npos) << log.lines()[0].text;
    // One log entry could still spread over two lines of output, which the count above would not
    // notice.
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "one line: " << log.lines()[0].text;
    // The world was empty before the load, so empty lists here show that a scene failing halfway,
    // for example at its second object, leaves no earlier object or component behind.
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(world.allComponents().empty());
}

// The lambda replaces the default numeric suffix with the row's name, so a failing case reads as
// Cases/ContentErrorTest.StopsWithOneLineAndCreatesNothing/BadHexColour and can be picked out with
// a filter.
INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// These tests need more than one scene file and one expected line, so each makes its own library
// at the point where its files are ready, and the fixture holds just the folder and the world.
class ContentFileErrorTest : public ::testing::Test {
protected:
    void SetUp() override { content_test::registerTestTypes(); }
    content_test::ScratchContent scratch;
    World world;
};

TEST_F(ContentFileErrorTest, AMissingSceneFileIsNamed) {
    ContentLibrary library(scratch.root());
    LogCapture log;
    // buildScene is called on the library directly, without install, so the line comes from the
    // library itself and is compared in full.
    EXPECT_FALSE(library.buildScene(world, "Nope"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content/scenes/Nope.json: missing file");
}

TEST_F(ContentFileErrorTest, TheBuildListNamesWhatIsWrong) {
    struct Case {
        std::string json, fragment;
    };
    // "Everything" exists in the scratch content, so the second and third rows get past entry 0
    // and fail at scenes[1]. For a name listed twice, the later entry is the one reported.
    const Case cases[] = {
        {R"({"scenes": []})", "content/build.json: scenes: expected a non-empty list"},
        {R"({"scenes": ["Everything", "Gone"]})", "content/build.json: scenes[1]: no scene file content/scenes/Gone.json"},
        {R"({"scenes": ["Everything", "Everything"]})", "scenes[1]: \"Everything\" is listed twice"},
        {R"({"scenes": [1]})", "scenes[0]: expected a scene name, got 1"},
        {R"({"scene": ["Everything"]})", "content/build.json: unknown key \"scene\""},
        {R"({"scenes": ["../x"]})", "scenes[0]: bad scene name \"../x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        scratch.write("build.json", c.json);
        // Every case overwrites the same build.json, and a new library reads it, so nothing kept
        // from the previous list can decide the result.
        ContentLibrary library(scratch.root());
        LogCapture log;
        EXPECT_FALSE(library.install(world));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.fragment), std::string::npos) << log.lines()[0].text;
        // The world is shared by all the cases, so this also shows that no rejected list, not even
        // its valid first entry, stays behind for the next case.
        EXPECT_TRUE(world.buildList().empty());
    }
}

TEST_F(ContentFileErrorTest, ANameWithALineBreakStillMakesOneLineInAComponentsOwnCheck) {
    // The raw string leaves \n for the JSON parser, so the object's name holds a real line break.
    // The component gives no clips, which is the 0 in the expected line.
    scratch.write("scenes/Case.json", R"({"objects": [{"name": "A\nB", "components": [{"type": "ContentNeedy"}]}]})");
    ContentLibrary library(scratch.root());
    library.install(world);
    LogCapture log;
    // The reader accepts this scene; the complaint comes from the component's check, a different
    // route to the log from the table above, and it too must turn the break into "?".
    EXPECT_FALSE(world.loadSceneNow("Case"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content/scenes/Case.json: /A?B: ContentNeedy.clips: needs at least 2 clips, has 0");
}

TEST_F(ContentFileErrorTest, AFailedAssetIsReportedAgainAndNotCached) {
    ContentLibrary library(scratch.root());
    {
        // The inner scope ends this capture before the second lookup, which is expected to
        // succeed.
        LogCapture log;
        EXPECT_EQ(library.sprite("world/late"), nullptr);
        EXPECT_TRUE(log.contains("content/sprites/world/late.svg: missing file"));
    }
    scratch.write("sprites/world/late.svg", R"(<svg width="216" height="432"/>)");
    // The same library is asked for the same name again, so a remembered failure would return null
    // here although the file now exists.
    const SpriteAsset* s = library.sprite("world/late");
    ASSERT_TRUE(s);
    // A height of 432 in the file comes out as 2, which makes 216 SVG units one unit of the world.
    EXPECT_FLOAT_EQ(s->height, 2);
}

}  // namespace
