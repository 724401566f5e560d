// The update and review prompts, with a remote configuration placed in the test scene
// (Test.HomePrompts: RConfig first, then the home screen). RConfig survives scene loads, so a test
// sets its values and enters the home screen again, as a later visit of the same launch would.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/screens/BuildSettings.h"
#include "game/screens/HomeController.h"
#include "game/state/StoredPrefs.h"
#include "game/services/RConfig.h"
#include "tests/game/HomeTestWorld.h"

namespace {

using home_test::HomeTestWorld;

const std::string kScene = "Test.HomePrompts";
const std::string kMenu = "/Home/Canvas/HomePopUp";
const std::string kUpdate = "/Home/Canvas/UpdatePanel";
const std::string kReview = "/Home/Canvas/ReviewPopUp";
const std::string kInstalled = SKYVOLT_VERSION;

class HomePromptsTest : public HomeTestWorld {
protected:
    void SetUp() override {
        HomeTestWorld::SetUp();
        launch();
        frames(2);   // the launch is counted, and its configuration attempt ends: this world has no service
        std::string error;
        auto settings = BuildSettings::Read(world, error);
        ASSERT_TRUE(settings) << error;
        storePage = settings->StorePage;
    }
    // Sets the remote values (on the surviving instance), then enters the home screen.
    void visit(bool askForUpdate, const std::string& liveVersion, int showReviewAfter = 3) {
        if (!RConfig::rC) load(kScene);   // the first visit brings the configuration
        RConfig* rc = RConfig::rC.get();
        ASSERT_NE(rc, nullptr);
        rc->AskForUpdate = askForUpdate;
        rc->Current_Version = liveVersion;
        rc->ShowReviewAfter = showReviewAfter;
        rc->ReviewPopText = "Enjoying Skyvolt?";
        load(kScene);
        frames(1);
    }
    std::vector<bool> litStars() {
        std::vector<bool> out;
        for (const eng::ObjectRef& s : home()->AllStars) out.push_back(s->activeSelf());
        return out;
    }
    std::string storePage;
};

TEST_F(HomePromptsTest, UpdatePromptComparesVersionsAsPlainText) {
    struct Case {
        std::string live;
        bool prompt;
    };
    const Case cases[] = {{"9.9.9", true}, {kInstalled + " ", true}, {"v" + kInstalled, true}, {kInstalled, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("live version \"" + c.live + "\"");
        visit(true, c.live);
        EXPECT_EQ(home()->MyVersionString, c.live);
        EXPECT_EQ(shown(kUpdate), c.prompt);
        EXPECT_EQ(shown(kMenu), !c.prompt);
        if (c.prompt) {
            EXPECT_EQ(home()->newVersionTxt->text, "GOOD NEWS! \n \n A New Version  (" + c.live +
                                                       ")  of Skyvolt  is Available.\n \nDownload Now!");
            EXPECT_EQ(home()->currentVersionTxt->text, "current v" + kInstalled);
        }
    }
}

TEST_F(HomePromptsTest, WithoutAskForUpdateNeitherPromptIsConsidered) {
    StoredPrefs::SetReviewInt(3);
    visit(false, "9.9.9");
    EXPECT_FALSE(shown(kUpdate));
    EXPECT_FALSE(shown(kReview));
    EXPECT_EQ(HomeController::ReviewInt, 0);   // the review check did not run
    EXPECT_EQ(home()->MyVersionString, "9.9.9");
}

TEST_F(HomePromptsTest, WithoutRemoteConfigurationTheHomeScreenJustWorks) {
    world.destroy(&RConfig::rC->gameObject());   // a home screen opened without the loading scene's
    StoredPrefs::SetReviewInt(0);   // equal to an unset threshold of 0
    load("2.Home");
    frames(1);
    EXPECT_EQ(RConfig::rC.get(), nullptr);
    EXPECT_TRUE(shown(kMenu));
    EXPECT_FALSE(shown(kUpdate));
    EXPECT_FALSE(shown(kReview));
    EXPECT_EQ(HomeController::ReviewInt, 0);
}

TEST_F(HomePromptsTest, UpdateAnswers) {
    StoredPrefs::SetReviewInt(4);
    visit(true, "9.9.9");
    home()->SkipUpdate();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(StoredPrefs::ReviewInt(), 4);
    EXPECT_TRUE(shown(kMenu));
    EXPECT_FALSE(shown(kUpdate));

    visit(true, "9.9.9");   // asked again on every visit while the versions differ
    ASSERT_TRUE(shown(kUpdate));
    home()->UpdateNow();
    EXPECT_EQ(pages, std::vector<std::string>{storePage});
    EXPECT_EQ(StoredPrefs::ReviewInt(), 0);
    EXPECT_TRUE(shown(kMenu));
    EXPECT_FALSE(shown(kUpdate));
    EXPECT_TRUE(audio.times("button") == 0 && haptics.pulses.empty()) << "the answers give no button feedback";
}

TEST_F(HomePromptsTest, ReviewOpensOnTheFirstCheckOfALaunchOnly) {
    StoredPrefs::SetReviewInt(3);
    visit(true, kInstalled, 3);
    ASSERT_TRUE(shown(kReview));
    EXPECT_FALSE(shown(kMenu));
    EXPECT_EQ(at(kReview + "/PopUp/Text")->getComponent<eng::Text>()->text, "Enjoying Skyvolt?");
    EXPECT_EQ(litStars(), std::vector<bool>(5, false));
    EXPECT_EQ(HomeController::ReviewInt, 1);

    visit(true, kInstalled, 3);   // unanswered, and the counter still matches
    EXPECT_FALSE(shown(kReview));
    EXPECT_EQ(HomeController::ReviewInt, 2);
}

TEST_F(HomePromptsTest, ReviewWaitsForItsThreshold) {
    for (int stored : {2, 4}) {
        SCOPED_TRACE(stored);
        HomeController::ReviewInt = 0;
        StoredPrefs::SetReviewInt(stored);
        visit(true, kInstalled, 3);
        EXPECT_FALSE(shown(kReview));
    }
}

TEST_F(HomePromptsTest, StarsRelightAndTheStorePageOpensOnceHalfASecondAfterTheFirstTap) {
    StoredPrefs::SetReviewInt(3);
    visit(true, kInstalled, 3);
    ASSERT_TRUE(shown(kReview));
    home()->OnTapStar(2);
    EXPECT_EQ(litStars(), (std::vector<bool>{true, true, false, false, false}));
    frames(15);
    home()->OnTapStar(4);   // within the half second: only relights
    EXPECT_EQ(litStars(), (std::vector<bool>{true, true, true, true, false}));
    frames(12);
    EXPECT_TRUE(pages.empty());
    frames(6);   // 0.5 s of game time after the first tap
    EXPECT_EQ(pages, std::vector<std::string>{storePage});
    EXPECT_FALSE(shown(kReview));
    EXPECT_TRUE(shown(kMenu));
    EXPECT_EQ(StoredPrefs::ReviewInt(), 3);   // not reset: the prompt does not come back
    frames(60);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(HomePromptsTest, ClosingTheReviewStartsTheCountAgain) {
    StoredPrefs::SetReviewInt(3);
    visit(true, kInstalled, 3);
    ASSERT_TRUE(shown(kReview));
    home()->CloseReview();
    EXPECT_EQ(StoredPrefs::ReviewInt(), 0);
    EXPECT_FALSE(shown(kReview));
    EXPECT_TRUE(shown(kMenu));
    frames(60);
    EXPECT_TRUE(pages.empty());
}

TEST_F(HomePromptsTest, ASecondConfigurationRemovesItselfAndTheFirstKeepsItsValues) {
    load(kScene);
    RConfig* first = RConfig::rC.get();
    ASSERT_NE(first, nullptr);
    first->Current_Version = "published";
    load(kScene);
    frames(1);
    EXPECT_EQ(RConfig::rC.get(), first);
    EXPECT_EQ(world.findObjectsOfType<RConfig>().size(), 1u);
    EXPECT_EQ(first->Current_Version, "published");
    EXPECT_EQ(world.device().targetFrameRate(), 60);
    EXPECT_TRUE(world.device().screenNeverSleeps());

    // Entering again at once, as a script's loads do: the removed copy goes in the same clear as
    // the camera, whose listener looks over the scene's components as it goes.
    load(kScene);
    load(kScene);
    frames(1);
    EXPECT_EQ(world.findObjectsOfType<RConfig>().size(), 1u);
}

TEST_F(HomePromptsTest, FirstRunWorkOfTheConfigurationHappensOnce) {
    EXPECT_EQ(StoredPrefs::TempN(), 100);   // the launch of SetUp was the very first
    EXPECT_EQ(StoredPrefs::TempMusic(), 1);
    // The first run again ("Temp_N" at its mark), with the player's music choice off.
    world.destroy(&RConfig::rC->gameObject());
    prefs.setInt(StoredPrefs::TempNKey, 10);
    prefs.setInt(StoredPrefs::TempMusicKey, 0);
    load(kScene);
    EXPECT_EQ(StoredPrefs::TempN(), 100);
    EXPECT_EQ(StoredPrefs::TempMusic(), 1);
    StoredPrefs::SetTempMusic(0);
    load(kScene);   // every instance checks, the second one too
    EXPECT_EQ(StoredPrefs::TempN(), 100);
    EXPECT_EQ(StoredPrefs::TempMusic(), 0);
}

}  // namespace
