// The forms of the networks' ids and keys, and the build's settings file that holds them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ads/AdNetworkIds.h"
#include "platform/services/ads/admob/AdmobIds.h"
#include "platform/services/ads/applovin/MaxIds.h"
#include "platform/services/ads/unity/UnityIds.h"

namespace {

// Sets accepted ids beside near misses, each wrong in one respect where possible: 15 digits for 16
// or 9 for 10 in an AdMob unit, a trailing space, capitals in a MAX unit, a letter in a Unity game
// id. A checker that grows too lax or too strict fails on its own row.
TEST(AdIds, Forms) {
    struct Case {
        // A plain function pointer lets the checkers of all three networks share one table.
        bool (*check)(const std::string&);
        std::string id;
        bool ok;
    };
    // 40 + 1 + 45 = 86 characters. Dropping the first leaves 85, which is too short; adding "_"
    // brings it back to 86, so length cannot be the reason that row is refused.
    const std::string key86 = std::string(40, 'a') + "-" + std::string(45, 'Z');
    const Case cases[] = {
        {adsandbox::IsAdmobUnitId, "ca-app-pub-3940256099942544/1033173712", true},
        {adsandbox::IsAdmobUnitId, "ca-app-pub-3940256099942544~1033173712", false},   // an app id, not a unit
        {adsandbox::IsAdmobUnitId, "ca-app-pub-394025609994254/1033173712", false},
        {adsandbox::IsAdmobUnitId, "ca-app-pub-3940256099942544/103317371", false},
        {adsandbox::IsAdmobUnitId, "ca-app-pub-3940256099942544/1033173712 ", false},
        {adsandbox::IsAdmobUnitId, "", false},
        {adsandbox::IsMaxSdkKey, key86, true},
        {adsandbox::IsMaxSdkKey, key86.substr(1), false},
        {adsandbox::IsMaxSdkKey, key86.substr(1) + "_", false},
        {adsandbox::IsMaxUnitId, "0123456789abcdef", true},
        {adsandbox::IsMaxUnitId, "0123456789ABCDEF", false},
        {adsandbox::IsMaxUnitId, "0123456789abcde", false},
        {adsandbox::IsUnityGameId, "5048622", true},
        {adsandbox::IsUnityGameId, "504862", false},
        {adsandbox::IsUnityGameId, "504862a", false},
        {adsandbox::IsUnityPlacementId, "Rewarded_Android", true},
        {adsandbox::IsUnityPlacementId, "", false},
        {adsandbox::IsUnityPlacementId, "Rewarded Android", false},
    };
    // The quotes in the message make an empty id or a trailing space visible.
    for (const Case& c : cases) EXPECT_EQ(c.check(c.id), c.ok) << "\"" << c.id << "\"";
}

TEST(AdIds, TheBuildsSettingsHaveTheirNetworksFormsAndTestModeUsesThePublishedTestIds) {
    std::ifstream in(std::string(SKYVOLT_SOURCE_DIR) + "/content/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto ids = AdNetworkIds::Parse(text.str(), "content/ads.json", error);
    // Stops the test here on a failed parse, because everything below dereferences `ids`.
    ASSERT_TRUE(ids) << error;
    // Two sets of four units: eight ids must have the AdMob form, in production as in test.
    for (const AdmobUnitIds* units : {&ids->AdMob.production, &ids->AdMob.test})
        for (const std::string* id : {&units->banner, &units->interstitial, &units->rewarded, &units->appopen})
            EXPECT_TRUE(adsandbox::IsAdmobUnitId(*id)) << *id;
    // The form check would pass if two units were swapped, so the test ids are also compared one
    // by one.
    EXPECT_EQ(ids->AdMob.test.banner, "ca-app-pub-3940256099942544/9214589741");
    EXPECT_EQ(ids->AdMob.test.interstitial, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(ids->AdMob.test.rewarded, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(ids->AdMob.test.appopen, "ca-app-pub-3940256099942544/9257395921");
    EXPECT_TRUE(adsandbox::IsMaxSdkKey(ids->AppLovin.sdkKey));
    for (const std::string* id : {&ids->AppLovin.banner, &ids->AppLovin.interstitial, &ids->AppLovin.rewarded,
                                  &ids->AppLovin.appopen})
        EXPECT_TRUE(adsandbox::IsMaxUnitId(*id)) << *id;
    EXPECT_TRUE(adsandbox::IsUnityGameId(ids->Unity.gameId));
    // Placement names have a loose form, so the exact names are held instead.
    EXPECT_EQ(ids->Unity.banner, "Banner_Android");
    EXPECT_EQ(ids->Unity.interstitial, "Interstitial_Android");
    EXPECT_EQ(ids->Unity.rewarded, "Rewarded_Android");
}

// The pieces below make a complete settings object when joined, and each case spoils one thing in
// it. Values such as "b" and "1" lack the networks' real forms, yet the expected lines complain
// only of structure: a missing part, an unknown key or a wrong type.
TEST(AdIds, ABrokenSettingsFileIsOneLineNamingTheKey) {
    const std::string unity = R"("Unity": {"gameId": "1", "banner": "b", "interstitial": "i", "rewarded": "r"})";
    const std::string applovin = R"("AppLovin": {"sdkKey": "k", "banner": "b", "interstitial": "i", "rewarded": "r", "appopen": "a"})";
    const std::string units = R"({"banner": "b", "interstitial": "i", "rewarded": "r", "appopen": "a"})";
    const std::string admob = R"("AdMob": {"production": )" + units + R"(, "test": )" + units + "}";
    struct Case {
        std::string text;
        std::string line;
    };
    // The key is named by its path, joined with dots: leaving "test" out of AdMob gives
    // "AdMob.test: missing". The last case uses "appopen", which the other two networks have and
    // Unity does not, so the known keys are listed per network.
    const Case cases[] = {
        {"{" + admob + ", " + applovin + "}", "ads.json: Unity: missing"},
        {"{" + admob + ", " + applovin + ", " + unity + R"(, "Meta": {}})",
         "ads.json: Meta: unknown network (the networks are AdMob, AppLovin and Unity)"},
        {R"({"AdMob": {"production": )" + units + "}, " + applovin + ", " + unity + "}", "ads.json: AdMob.test: missing"},
        {"{" + admob + R"(, "AppLovin": {"sdkKey": 5, "banner": "b", "interstitial": "i", "rewarded": "r", "appopen": "a"}, )" +
             unity + "}",
         "ads.json: AppLovin.sdkKey: expected a text, got 5"},
        {"{" + admob + ", " + applovin +
             R"(, "Unity": {"gameId": "1", "banner": "b", "interstitial": "i", "rewarded": "r", "appopen": "a"}})",
         "ads.json: Unity.appopen: unknown key (the keys are gameId, banner, interstitial, rewarded)"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a line left by an earlier one cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(AdNetworkIds::Parse(c.text, "ads.json", error));
        // The whole text is compared, so a second line or a changed word fails.
        EXPECT_EQ(error, c.line);
    }
}

}  // namespace
