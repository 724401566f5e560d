// The build's settings file: what a good one gives, what each fault says, and a home scene that
// refuses to load on a bad one instead of opening pages it cannot trust.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "engine/ui/Button.h"
#include "game/screens/BuildSettings.h"
#include "tests/game/HomeTestWorld.h"

namespace {

namespace fs = std::filesystem;

// Exercises the settings at two levels: plain tests hand text straight to the parser and compare
// its fields or its error line, while the fixture tests load the home scene from a temporary
// content folder. The fixture mirrors the real content with links and leaves out the settings
// file, which loadWith writes before it installs the copy and loads the scene. A test that edits
// the copied home screen must do so before calling loadWith. Refusals show up as a false load
// result plus a line in the log capture held by the base fixture.
TEST(HomeSettingsTest, ReadsBothAddresses) {
    std::string error;
    auto s = BuildSettings::Parse(R"({"storePage": "https://store.example/app?id=com.skyvolt.game",
                                      "privacyPolicy": "https://skyvolt.example/privacy"})",
                                  "content/settings.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->StorePage, "https://store.example/app?id=com.skyvolt.game");
    EXPECT_EQ(s->PrivacyPolicy, "https://skyvolt.example/privacy");
    EXPECT_EQ(s->PushBroker, "");   // none unless named

    s = BuildSettings::Parse(R"({"storePage": "https://a.example", "privacyPolicy": "https://b.example",
                                 "pushBroker": "mqtts://push.example:8883"})",
                             "content/settings.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->PushBroker, "mqtts://push.example:8883");
}

TEST(HomeSettingsTest, EachFaultIsOneLineNamingTheFileAndKey) {
    // A fragment without braces, so a row can wrap it: "{" + good + "}" is an object whose only
    // fault is the absent storePage.
    const std::string good = R"("privacyPolicy": "https://skyvolt.example/privacy")";
    // Rows hold the input and the exact line expected. The javascript row needs the j delimiter
    // because its text contains a closing parenthesis followed by a quote, which would end a plain
    // raw string.
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"{", "content/settings.json: malformed JSON"},
        {"[]", "content/settings.json: expected an object with \"storePage\" and \"privacyPolicy\""},
        {"{" + good + "}", "content/settings.json: storePage: missing"},
        {R"({"storePage": 3, )" + good + "}", "content/settings.json: storePage: expected a text, got 3"},
        {R"({"storePage": "http://store.example/app", )" + good + "}",
         "content/settings.json: storePage: expected an https:// web address, got \"http://store.example/app\""},
        {R"({"storePage": "https://store.example/a b", )" + good + "}",
         "content/settings.json: storePage: expected an https:// web address, got \"https://store.example/a b\""},
        {R"j({"storePage": "javascript:alert(1)", )j" + good + "}",
         "content/settings.json: storePage: expected an https:// web address, got \"javascript:alert(1)\""},
        {R"({"storePage": "https://x.example", "privacyPolicy": "https:///privacy"})",
         "content/settings.json: privacyPolicy: expected an https:// web address, got \"https:///privacy\""},
        {R"({"storePage": "https://x.example", )" + good + R"(, "appVersion": "1.0"})",
         "content/settings.json: unknown key \"appVersion\" (the settings are storePage, privacyPolicy and pushBroker)"},
        {R"({"storePage": "https://x.example", )" + good + R"(, "pushBroker": 1883})",
         "content/settings.json: pushBroker: expected a text, got 1883"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each row, so a line left by an earlier fault cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(BuildSettings::Parse(c.text, "content/settings.json", error));
        EXPECT_EQ(error, c.line);
    }
}

TEST(HomeSettingsTest, WebAddresses) {
    for (const char* ok : {"https://a.example", "https://a.example/p?q=1#f", "https://a.example:8443/x"})
        EXPECT_TRUE(BuildSettings::IsWebAddress(ok)) << ok;
    // The scheme must be lower case and come first, a host must follow it, and user details before
    // an @ or a trailing tab or newline are refused.
    for (const char* bad : {"", "https://", "https://@evil", "https://user@host/", "HTTPS://a.example", "ftp://a",
                            "https://a.example/\n", "https://a.example/\t", " https://a.example"})
        EXPECT_FALSE(BuildSettings::IsWebAddress(bad)) << bad;
}

// A copy of the real content whose settings file (and, when asked, home screen) is replaced.
class HomeSettingsSceneTest : public home_test::HomeTestWorld {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart; tests within one process
        // reuse the name, hence the removal that follows.
        folder = fs::temp_directory_path() / ("skyvolt-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        const fs::path content = folder / "content";
        // These are real directories, not links, because the settings and the home screen get
        // written below them and a linked folder would pass those writes on to the source tree.
        fs::create_directories(content / "templates" / "home");
        const fs::path real(home_test::kContent);
        // The settings file is left unlinked since loadWith opens that path for writing, which
        // would follow a link and overwrite the real file.
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != BuildSettings::FileName && e.path().filename() != "templates")
                fs::create_symlink(e.path(), content / e.path().filename());
        for (const auto& e : fs::directory_iterator(real / "templates"))
            if (e.path().filename() != "home") fs::create_symlink(e.path(), content / "templates" / e.path().filename());
        // Copied rather than linked, so that bindPrivacyInScene can rewrite it.
        fs::copy_file(real / "templates/home/screen.json", content / "templates/home/screen.json");
        HomeTestWorld::SetUp();
    }
    void TearDown() override {
        HomeTestWorld::TearDown();
        // Removes the links themselves, not the real content they point to.
        fs::remove_all(folder);
    }
    bool loadWith(const std::string& settings) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the library is created.
        std::ofstream(folder / "content" / BuildSettings::FileName) << settings;
        copy.emplace(folder / "content");
        copy->install(world);
        // Returns the result instead of asserting as load() does, because some tests expect a
        // refusal.
        return world.loadSceneNow("2.Home");
    }
    // Writes `arg` into the privacy button's binding in the copied home screen.
    void bindPrivacyInScene(const std::string& arg) {
        const fs::path screen = folder / "content/templates/home/screen.json";
        std::ifstream in(screen);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Matches only an empty arg, with any white space or line break between the two keys.
        const std::regex binding(R"("method": "OnPrivacyPolicy",\s*"arg": "")");
        // Without a match the replacement would leave the text unchanged, and the scene would be
        // tested without the address.
        ASSERT_TRUE(std::regex_search(text, binding)) << "the privacy binding is not where the test expects it";
        // The address becomes part of a regex replacement and of JSON text, so a dollar sign,
        // quote or backslash in arg would not come through literally.
        text = std::regex_replace(text, binding, "\"method\": \"OnPrivacyPolicy\", \"arg\": \"" + arg + "\"");
        std::ofstream(screen) << text;
    }
    const std::string goodSettings = R"({"storePage": "https://x.example", "privacyPolicy": "https://p.example/privacy"})";
    fs::path folder;
    std::optional<eng::ContentLibrary> copy;
};

TEST_F(HomeSettingsSceneTest, ABadSettingsFileStopsTheHomeSceneWithItsLine) {
    EXPECT_FALSE(loadWith(R"({"storePage": "https://x.example"})"));
    // The line names the file as content/settings.json although it was read from the temporary
    // folder.
    EXPECT_TRUE(capture.contains("content/settings.json: privacyPolicy: missing"));
}

TEST_F(HomeSettingsSceneTest, ThePrivacyButtonIsBoundToTheSettingsAddress) {
    ASSERT_TRUE(loadWith(goodSettings));
    eng::GameObject* b = at("/Home/Canvas/SettingPopUp/Panel/PrivacyButton");
    ASSERT_NE(b, nullptr);
    // The screen's own arg is empty, so an address here must have been filled in from the settings
    // during the load.
    EXPECT_EQ(b->getComponent<eng::Button>()->onClick.at(0).arg.s, "https://p.example/privacy");
}

TEST_F(HomeSettingsSceneTest, APrivacyAddressWrittenIntoTheSceneIsRefused) {
    // A second copy of the address would drift from the settings.
    bindPrivacyInScene("https://elsewhere.example/");
    // The settings are valid here, which leaves the arg written into the scene as the reason for
    // the refusal.
    EXPECT_FALSE(loadWith(goodSettings));
    EXPECT_TRUE(capture.contains("/Home/Canvas/SettingPopUp/Panel/PrivacyButton: Button.onClick: the privacy-policy "
                                 "address is a build setting (settings.json); leave the handler's arg empty"));
}

}  // namespace
