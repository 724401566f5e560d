// Provider lists: the first entry, the rest once it has been tried, the count the dispatcher logs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/ProviderList.h"

namespace {

struct ListCase {
    std::string list;
    std::optional<std::string> first;
    std::string rest;
    int count;
};

TEST(AdsProviderList, FirstRestAndCount) {
    const std::vector<ListCase> cases = {
        {"AdMob,Unity,AppLovin", "AdMob", "Unity,AppLovin", 3},
        {"Unity", "Unity", "", 1},
        {"AppLovin,", "AppLovin", "", 2},
        {"None", "None", "", 1},
        {"None,AdMob", "None", "AdMob", 2},
        // No first entry: the empty list and one that begins with a comma.
        {"", std::nullopt, "", 1},
        {",AdMob", std::nullopt, ",AdMob", 2},
        {",", std::nullopt, ",", 2},
        // Keys are compared exactly: a space or another letter case is a different entry.
        {"AdMob, Unity", "AdMob", " Unity", 2},
        {"admob,Unity", "admob", "Unity", 2},
        {" AdMob,Unity", " AdMob", "Unity", 2},
        // A key named twice is tried once, wherever the repeat stands.
        {"AdMob,Unity,AdMob", "AdMob", "Unity", 3},
        {"AdMob,AdMob,Unity", "AdMob", "Unity", 3},
        {"AdMob,Unity,AdMob,AppLovin", "AdMob", "Unity,AppLovin", 4},
        {"Unity,AdMob,Unity,", "Unity", "AdMob,", 4},
        // An entry is removed whole: an unknown first entry never cuts into a longer key.
        {"Ad,AdMob,Unity", "Ad", "AdMob,Unity", 3},
        {"AdMob,AdMobX", "AdMob", "AdMobX", 2},
        // An empty entry written in the list stays, and ends the chain when it comes first.
        {"AdMob,,Unity", "AdMob", ",Unity", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("list \"" + c.list + "\"");
        EXPECT_EQ(ProviderList::First(c.list), c.first);
        EXPECT_EQ(ProviderList::Rest(c.list), c.rest);
        EXPECT_EQ(ProviderList::Count(c.list), c.count);
    }
}

// Walking a list the way the fallback does: one key per step until no provider is left.
std::vector<std::string> walk(std::string list) {
    std::vector<std::string> tried;
    while (auto first = ProviderList::First(list)) {
        tried.push_back(*first);
        list = ProviderList::Rest(list);
        if (tried.size() > 20) break;   // a rule that never shrinks the list would loop
    }
    return tried;
}

TEST(AdsProviderList, AWalkTriesEachKeyOnceInOrderAndEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(walk("AdMob,Unity,AppLovin"), (V{"AdMob", "Unity", "AppLovin"}));
    EXPECT_EQ(walk("AdMob,Unity,AdMob,AppLovin,Unity"), (V{"AdMob", "Unity", "AppLovin"}));
    EXPECT_EQ(walk("Unity,Unity,Unity"), (V{"Unity"}));
    EXPECT_EQ(walk("AdMob,,Unity"), (V{"AdMob"}));
    EXPECT_EQ(walk(""), V{});
    EXPECT_EQ(walk(",Unity"), V{});
}

TEST(AdsProviderList, HeadAndNetworkKeys) {
    EXPECT_EQ(ProviderList::Head("AppLovin,AdMob"), "AppLovin");
    EXPECT_EQ(ProviderList::Head("Unity"), "Unity");
    EXPECT_EQ(ProviderList::Head(",AdMob"), "");
    EXPECT_EQ(ProviderList::Head(""), "");
    for (const char* key : {"AdMob", "Unity", "AppLovin"}) EXPECT_TRUE(ProviderList::IsNetworkKey(key)) << key;
    for (const char* key : {"None", "", "admob", " Unity", "Unity ", "Applovin", "AdMob,Unity"})
        EXPECT_FALSE(ProviderList::IsNetworkKey(key)) << '"' << key << '"';
}

}  // namespace
