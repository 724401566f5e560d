// A front end's world put together: what it is handed, the first scene, and the one line a failed
// step leaves.
#include <gtest/gtest-spi.h>

#include <fstream>

#include "engine/startup/WorldAssembly.h"
#include "tests/engine/ContentTestFixture.h"

using namespace eng;

namespace {

// Drives WorldAssembly as a front end does: fill in a FrontEnd, construct the assembly, provide
// services, start a scene, then run frames. The tests check either what the world then holds or
// the failure line left behind. The fixture owns the scratch content and an offline device that is
// passed by address, so both outlive the assemblies made inside the tests. Services must be
// provided before start, and the last test pins that order.
class OfflineDevice : public Device {
public:
    bool internetReachable() override { return false; }
    std::string appVersion() override { return "9.9"; }
    void openUrl(const std::string&) override {}
};

// Empty because services are looked up by type and the tests compare only the address.
struct PushProbe {};

class WorldAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override { content_test::registerTestTypes(); }

    WorldAssembly::FrontEnd frontEnd() {
        // The preferences file sits beside the content folder, not in it. Each call returns a
        // fresh value, so a test can change its copy freely.
        return {content.root().string(), content.root().parent_path() / "prefs.json", &device, nullptr, nullptr};
    }

    content_test::ScratchContent content;
    OfflineDevice device;
};

TEST_F(WorldAssemblyTest, StartsWithWhatTheFrontEndHandsOverInTheGivenOrFirstScene) {
    // The temporary stream closes at the end of this statement, so the file is complete before an
    // assembly reads it.
    std::ofstream(frontEnd().prefsFile) << R"({"format": 1, "ints": {"HighScore": 12}, "strings": {}})";
    for (const char* scene : {"", "Copies"}) {
        WorldAssembly assembly(frontEnd());
        PushProbe push;
        assembly.provide<PushProbe>(&push);
        std::vector<std::string> loaded;
        // Set before start, or the first load would go unrecorded.
        assembly.world().onSceneLoaded = [&](const std::string& name) { loaded.push_back(name); };

        ASSERT_TRUE(assembly.start(scene)) << assembly.failure();
        // An empty name asks for the first scene, which is "Everything" in this content.
        const std::string expected = *scene ? scene : "Everything";
        EXPECT_EQ(loaded, std::vector<std::string>{expected});
        EXPECT_EQ(assembly.world().activeScene(), expected);
        EXPECT_EQ(&assembly.world().device(), &device);
        EXPECT_EQ(assembly.world().service<PushProbe>(), &push);
        EXPECT_EQ(assembly.world().prefs().getInt("HighScore"), 12);
        EXPECT_TRUE(assembly.frame(1.0 / 60));
        EXPECT_TRUE(assembly.failure().empty());
    }
}

TEST_F(WorldAssemblyTest, AFailedStepLeavesOneLineNamingWhatWasWrongAndLogsItOnce) {
    struct Case {
        const char* what;
        std::string contentDir;
        const char* buildJson;   // replaces build.json when given
        const char* scene;
        std::string line;
    };
    const std::string root = content.root().string();
    const Case cases[] = {
        {"no folder", "/nonexistent-content", nullptr, "", "no content folder at /nonexistent-content"},
        {"bad build list", root, R"({"scenes": []})", "",
         "content/build.json: scenes: expected a non-empty list of scene names, the loading scene first"},
        {"unknown scene", root, nullptr, "NoSuchScene", "content/scenes/NoSuchScene.json"},
        {"a component's check", root, nullptr, "Needy",
         "content/scenes/Needy.json: /Sound: ContentNeedy.clips: needs at least 2 clips, has 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content_test::ScratchContent scratch;
        if (c.buildJson) scratch.write("build.json", c.buildJson);
        WorldAssembly::FrontEnd f = frontEnd();
        // A contentDir equal to root only marks "use good content": it is swapped for this case's
        // own scratch folder, the one whose build.json may have been replaced.
        f.contentDir = c.contentDir == root ? scratch.root().string() : c.contentDir;
        LogCapture log;
        WorldAssembly assembly(f);
        EXPECT_FALSE(assembly.start(c.scene));
        // A substring search, because the unknown scene case gives only the file part of its line.
        EXPECT_NE(assembly.failure().find(c.line), std::string::npos) << assembly.failure();
        assembly.logFailure();
        // logFailure is called in every case, even where the engine has already logged the line,
        // and the total must still be one.
        ASSERT_EQ(log.lines().size(), 1u) << "reported once, by the engine or by logFailure";
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, assembly.failure());
    }
}

TEST_F(WorldAssemblyTest, AFrameWhoseSceneLoadFailsSaysWhichAndTheNextLoadStartsAfresh) {
    WorldAssembly assembly(frontEnd());
    ASSERT_TRUE(assembly.start(""));
    LogCapture log;
    assembly.world().requestSceneLoad("Needy");
    // The request above only queues the load; the frame carries it out and returns its failure.
    EXPECT_FALSE(assembly.frame(1.0 / 60));
    EXPECT_EQ(assembly.failure(), "content/scenes/Needy.json: /Sound: ContentNeedy.clips: needs at least 2 clips, has 1");
    // A successful load must also clear the failure text left by the one before.
    EXPECT_TRUE(assembly.loadScene("Copies"));
    EXPECT_TRUE(assembly.failure().empty());
}

TEST_F(WorldAssemblyTest, TheGamesServicesAreHandedOverBeforeTheFirstSceneOnly) {
    WorldAssembly assembly(frontEnd());
    ASSERT_TRUE(assembly.start(""));
    PushProbe late;
    EXPECT_NONFATAL_FAILURE(assembly.provide<PushProbe>(&late), "before the first scene loads");
    // The late service is refused, not merely reported.
    EXPECT_EQ(assembly.world().service<PushProbe>(), nullptr);
}

}  // namespace
