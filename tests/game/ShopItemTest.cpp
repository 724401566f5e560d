// The background shop on the real home screen: the entries' three states, the progress label,
// unlocking by rewarded ads (granted, refused, credited to the last request only), choosing a
// background, and the page the list opens on.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Text.h"
#include "game/screens/ShopItem.h"
#include "game/state/StoredPrefs.h"
#include "tests/game/HomeTestWorld.h"

namespace {

using home_test::HomeTestWorld;
using home_test::TestNetwork;

const std::string kShop = "/Home/Canvas/ShopPanel";
const std::string kList = kShop + "/Panel/List";

class ShopItemTest : public HomeTestWorld {
protected:
    void SetUp() override {
        HomeTestWorld::SetUp();
        net = network();
        launch();
        adsOn();
        load("2.Home");
        frames(1);   // the first-run defaults: "1" free and chosen
        openShop();
    }
    void openShop() { clickPath("/Home/Canvas/HomePopUp/ShopButton"); }
    void closeShop() { clickPath(kShop + "/Panel/CloseButton"); }
    void clickPath(const std::string& path) {
        eng::GameObject* o = at(path);
        ASSERT_NE(o, nullptr);
        o->getComponent<eng::Button>()->click();
        frames(1);
    }
    static std::string entryPath(int n) {
        return kList + "/Pages/Page" + std::to_string(n <= 4 ? 1 : 2) + "/" + std::to_string(n);
    }
    ShopItem* entry(int n) { return at(entryPath(n))->getComponent<ShopItem>(); }
    void click(int n, const char* button) { clickPath(entryPath(n) + "/" + button); }
    // Which of the three is shown: "selected", "use" or "ad (k/n)".
    std::string state(int n) {
        ShopItem* e = entry(n);
        const bool sel = e->SelectedButton->activeSelf(), use = e->UseButton->activeSelf(), ad = e->AdButton->activeSelf();
        if (sel + use + ad != 1) return "not exactly one shown";
        if (sel) return "selected";
        if (use) return "use";
        return "ad " + e->AdStatusText->text;
    }
    eng::PagedList* list() { return at(kList)->getComponent<eng::PagedList>(); }

    TestNetwork* net = nullptr;
};

TEST_F(ShopItemTest, FreshShopShowsTheFreeBackgroundChosenAndTheOthersLocked) {
    ASSERT_TRUE(shown(kShop));
    EXPECT_EQ(state(1), "selected");
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(state(n), "ad (0/5)") << "entry " << n;
}

TEST_F(ShopItemTest, FiveWatchedAdsUnlockAnEntryWhichIsNotChosenByItself) {
    for (int k = 1; k <= 4; ++k) {
        click(2, "Ad");
        EXPECT_EQ(state(2), "ad (" + std::to_string(k) + "/5)");
    }
    click(2, "Ad");
    EXPECT_EQ(state(2), "use");
    EXPECT_EQ(StoredPrefs::MyAds("2"), 5);
    EXPECT_TRUE(StoredPrefs::IsUnlocked("2"));
    EXPECT_EQ(StoredPrefs::CurrentSelectedBG(), "1");
    EXPECT_EQ(state(1), "selected");
    EXPECT_EQ(net->rewarded, 5);
    EXPECT_EQ(audio.times("button"), 1 + 5);   // the shop button and each ad button
}

TEST_F(ShopItemTest, ChoosingMovesTheMarkAndGivesThePreviousChoiceItsUseButton) {
    StoredPrefs::SetUnlocked("5");
    closeShop();
    openShop();
    ASSERT_EQ(state(5), "use");
    click(5, "Use");
    EXPECT_EQ(StoredPrefs::CurrentSelectedBG(), "5");
    EXPECT_EQ(state(5), "selected");
    EXPECT_EQ(state(1), "use");
    click(1, "Use");
    EXPECT_EQ(state(1), "selected");
    EXPECT_EQ(state(5), "use");
    const int before = audio.times("button");
    click(1, "Selected");   // the mark only clicks
    EXPECT_EQ(audio.times("button"), before + 1);
    EXPECT_EQ(state(1), "selected");
}

TEST_F(ShopItemTest, AnAdNotWatchedToItsEndChangesNothing) {
    net->mode = TestNetwork::Mode::NoAd;
    click(3, "Ad");
    device.setOnline(false);
    net->mode = TestNetwork::Mode::Grant;
    click(3, "Ad");
    EXPECT_EQ(state(3), "ad (0/5)");
    EXPECT_EQ(StoredPrefs::MyAds("3"), 0);
}

TEST_F(ShopItemTest, OnlyTheEntryAskedLastIsCredited) {
    net->mode = TestNetwork::Mode::Hold;
    click(3, "Ad");
    click(4, "Ad");
    AdsManager::Instance->AfterRV();
    frames(1);
    EXPECT_EQ(state(3), "ad (0/5)");
    EXPECT_EQ(state(4), "ad (1/5)");
}

TEST_F(ShopItemTest, RequirementsSetPerEntry) {
    entry(6)->AdsCounts = 1;
    entry(6)->CheckMyStatus();
    EXPECT_EQ(state(6), "ad (0/1)");
    click(6, "Ad");
    EXPECT_EQ(state(6), "use");

    // A count already past the requirement (lowered in a later build) unlocks with the next ad.
    StoredPrefs::SetMyAds("4", 7);
    entry(4)->CheckMyStatus();
    EXPECT_EQ(state(4), "ad (7/5)");
    click(4, "Ad");
    EXPECT_EQ(state(4), "use");
}

TEST_F(ShopItemTest, ProgressAndStateSurviveAScenceLoad) {
    click(2, "Ad");
    click(2, "Ad");
    load("2.Home");
    frames(1);
    openShop();
    EXPECT_EQ(state(2), "ad (2/5)");
}

TEST_F(ShopItemTest, TheListOpensOnThePageOfTheChosenBackground) {
    for (int n = 1; n <= 6; ++n) StoredPrefs::SetUnlocked(std::to_string(n));
    const struct {
        const char* chosen;
        int page;
    } cases[] = {{"1", 0}, {"5", 1}, {"4", 0}, {"6", 1}, {"2", 0}, {"3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("chosen ") + c.chosen);
        closeShop();
        StoredPrefs::SetCurrentSelectedBG(c.chosen);
        list()->setPageImmediate(1 - c.page);   // left on the other page last time
        openShop();
        EXPECT_EQ(list()->currentPage, c.page);
        EXPECT_FLOAT_EQ(list()->contentX(), -800.0f * c.page);
        EXPECT_EQ(ShopItem::StartingPage(c.chosen), c.page);
    }
    // Paging by hand inside an open shop is the player's business.
    list()->nextPage();
    EXPECT_EQ(list()->currentPage, 1);
}

}  // namespace
