// The sandbox networks' behaviour file: what each key means, its defaults, and one clear line for
// every kind of mistake, naming the file and the key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/ads/SandboxAds.h"
#include "platform/services/ads/sandbox/SandboxBehaviour.h"

namespace {

using adsandbox::Format;
using adsandbox::Network;
using adsandbox::RewardTiming;
using adsandbox::SandboxBehaviour;
using adsandbox::Viewer;

// One file uses every key at least once, spread over the networks, and leaves gaps on purpose. The
// first half checks that values land in the right network and format, the second that the gaps
// keep their defaults.
TEST(SandboxBehaviour, ReadsEveryKeyAndLeavesTheRestAtTheirDefaults) {
    std::string error;
    auto b = SandboxBehaviour::Parse(R"({
        "AdMob": {"interstitial": {"fill": true, "latency": 1.5, "show": "fail", "viewer": "close", "watch": 2},
                  "rewarded": {"fill": [false, 0.25, true], "viewer": "skip", "reward": "at_close"},
                  "appopen": {"fill": false, "error": "Nothing today"}},
        "AppLovin": {"init": "ok", "init_latency": 0.5},
        "Unity": {"init": "fail"}})",
                                     "ads.json", error);
    ASSERT_TRUE(b) << error;
    const auto& inter = b->network(Network::AdMob).format(Format::Interstitial);
    // A single fill becomes a list of one, and true becomes probability 1.
    EXPECT_EQ(inter.fill, (std::vector<double>{1.0}));
    EXPECT_DOUBLE_EQ(inter.latency, 1.5);
    EXPECT_FALSE(inter.showOk);
    EXPECT_EQ(inter.viewer, Viewer::Close);
    EXPECT_DOUBLE_EQ(inter.watch, 2);
    const auto& rewarded = b->network(Network::AdMob).format(Format::Rewarded);
    // Words and numbers may be mixed in a list: false, 0.25 and true become 0, 0.25 and 1, in the
    // order written.
    EXPECT_EQ(rewarded.fill, (std::vector<double>{0.0, 0.25, 1.0}));
    EXPECT_EQ(rewarded.viewer, Viewer::Skip);
    EXPECT_EQ(rewarded.reward, RewardTiming::AtClose);
    EXPECT_EQ(b->network(Network::AdMob).format(Format::AppOpen).error, "Nothing today");
    EXPECT_DOUBLE_EQ(b->network(Network::AppLovin).initLatency, 0.5);
    // "init": "fail" touches only the start of the network; Unity's formats, checked below, still
    // have their defaults.
    EXPECT_FALSE(b->network(Network::Unity).initOk);

    // What the file leaves out: everything fills after 1 s, shows, and is watched for 3 s to its end.
    const auto& banner = b->network(Network::Unity).format(Format::Banner);
    EXPECT_EQ(banner.fill, (std::vector<double>{1.0}));
    EXPECT_DOUBLE_EQ(banner.latency, 1.0);
    const auto& unityRewarded = b->network(Network::Unity).format(Format::Rewarded);
    EXPECT_TRUE(unityRewarded.showOk);
    EXPECT_EQ(unityRewarded.viewer, Viewer::Complete);
    EXPECT_DOUBLE_EQ(unityRewarded.watch, 3);
    // AppLovin is in the file but has no "rewarded" object, so a network that is partly described
    // still gets defaults for the rest. The value differs from AdMob's "at_close" above, which
    // shows that the setting is kept per network.
    EXPECT_EQ(b->network(Network::AppLovin).format(Format::Rewarded).reward, RewardTiming::BeforeClose);
    EXPECT_TRUE(b->network(Network::AdMob).initOk);
}

// One row of the table below: a broken file and the message it must give. `name` becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct BadFile {
    const char* name;
    const char* text;
    const char* line;   // the whole error line
};

// Empty, as it only ties the rows to the test: each runs as a test of its own, and one failure
// does not hide the others.
class SandboxBehaviourErrors : public ::testing::TestWithParam<BadFile> {};

// Compares the complete message, so a change of wording in the parser has to be made in the table
// as well.
TEST_P(SandboxBehaviourErrors, OneLineNamesTheFileAndTheKey) {
    std::string error;
    EXPECT_FALSE(SandboxBehaviour::Parse(GetParam().text, "ads.json", error));
    EXPECT_EQ(error, GetParam().line);
}

// Positions and allowed keys are exact. The malformed text has 10 characters, so the parser stops
// at column 11; list entries count from 0, so the bad 2 in [true, 2] is fill[1]. Offending values
// are printed as compact JSON: [1, 2] appears as [1,2]. The keys offered depend on both network
// and format: a banner has no viewer, "reward" is refused for Unity and for interstitials, and
// Unity has no "appopen". A key added to the parser changes the lists in these lines. The last
// argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SandboxBehaviourErrors,
    ::testing::Values(
        BadFile{"NotAnObject", "[1, 2]", "ads.json: the file: expected an object of networks, got [1,2]"},
        BadFile{"Malformed", "{\"AdMob\": ",
                "ads.json: line 1, column 11: malformed JSON: syntax error while parsing value - unexpected end of "
                "input; expected '[', '{', or a literal"},
        BadFile{"UnknownNetwork", R"({"Facebook": {}})",
                "ads.json: Facebook: unknown network (the networks are AdMob, AppLovin and Unity)"},
        BadFile{"NetworkNotAnObject", R"({"AdMob": []})",
                "ads.json: AdMob: expected an object of network settings, got []"},
        BadFile{"FillWord", R"({"AdMob": {"rewarded": {"fill": "yes"}}})",
                "ads.json: AdMob.rewarded.fill: expected true, false or a probability from 0 to 1, got \"yes\""},
        BadFile{"FillAboveOne", R"({"AdMob": {"banner": {"fill": 1.5}}})",
                "ads.json: AdMob.banner.fill: expected true, false or a probability from 0 to 1, got 1.5"},
        BadFile{"FillListEntry", R"({"AppLovin": {"interstitial": {"fill": [true, 2]}}})",
                "ads.json: AppLovin.interstitial.fill[1]: expected true, false or a probability from 0 to 1, got 2"},
        BadFile{"FillEmptyList", R"({"AdMob": {"rewarded": {"fill": []}}})",
                "ads.json: AdMob.rewarded.fill: a list of fills needs at least one entry"},
        BadFile{"NegativeLatency", R"({"Unity": {"interstitial": {"latency": -1}}})",
                "ads.json: Unity.interstitial.latency: expected a number of seconds from 0 to 3600, got -1"},
        BadFile{"WatchAsText", R"({"AdMob": {"interstitial": {"watch": "2"}}})",
                "ads.json: AdMob.interstitial.watch: expected a number of seconds from 0 to 3600, got \"2\""},
        BadFile{"ViewerWord", R"({"AdMob": {"interstitial": {"viewer": "watch"}}})",
                "ads.json: AdMob.interstitial.viewer: expected \"complete\", \"skip\" or \"close\", got \"watch\""},
        BadFile{"ShowWord", R"({"AdMob": {"rewarded": {"show": true}}})",
                "ads.json: AdMob.rewarded.show: expected \"ok\" or \"fail\", got true"},
        BadFile{"InitWord", R"({"AppLovin": {"init": "maybe"}})",
                "ads.json: AppLovin.init: expected \"ok\" or \"fail\", got \"maybe\""},
        BadFile{"EmptyError", R"({"AdMob": {"appopen": {"error": ""}}})",
                "ads.json: AdMob.appopen.error: expected a text, got \"\""},
        BadFile{"ViewerOfABanner", R"({"AdMob": {"banner": {"viewer": "skip"}}})",
                "ads.json: AdMob.banner.viewer: unknown key for AdMob banner (the keys are fill, latency, error)"},
        BadFile{"RewardTimingOfUnity", R"({"Unity": {"rewarded": {"reward": "at_close"}}})",
                "ads.json: Unity.rewarded.reward: unknown key for Unity rewarded (the keys are fill, latency, error, "
                "show, viewer, watch)"},
        BadFile{"RewardTimingOfAnInterstitial", R"({"AppLovin": {"interstitial": {"reward": "at_close"}}})",
                "ads.json: AppLovin.interstitial.reward: unknown key for AppLovin interstitial (the keys are fill, "
                "latency, error, show, viewer, watch)"},
        BadFile{"UnityAppOpen", R"({"Unity": {"appopen": {}}})",
                "ads.json: Unity.appopen: unknown key (the keys are init, init_latency, banner, interstitial, rewarded)"},
        BadFile{"FormatTypo", R"({"AdMob": {"reward": {}}})",
                "ads.json: AdMob.reward: unknown key (the keys are init, init_latency, banner, interstitial, rewarded, "
                "appopen)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the choice of file through its cases: none anywhere, one named but absent, and one found
// in the content folder. The order matters, because the folder must still be empty for the first
// case.
TEST(SandboxBehaviour, TheFrontEndsFile) {
    // The process id in the name keeps runs at the same time apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ads_behaviour_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;

    // No file named and none in the content folder: every network at its defaults.
    auto b = adsandbox::SandboxAds::LoadBehaviour("", dir, error);
    ASSERT_TRUE(b) << error;
    // Unity's start is the marker throughout: it succeeds by default, and the file written below
    // makes it fail.
    EXPECT_TRUE(b->network(Network::Unity).initOk);

    // A file that is named must be there.
    EXPECT_FALSE(adsandbox::SandboxAds::LoadBehaviour((dir / "none.json").string(), dir, error));
    // A named file does not fall back to the defaults, so a mistyped path is reported instead of
    // passing as a normal run.
    EXPECT_EQ(error, (dir / "none.json").string() + ": missing file");

    // The content folder's own.
    std::ofstream(dir / "ads-sandbox.json") << R"({"Unity": {"init": "fail"}})";
    // The same call as the first, with a different result only because the folder now holds
    // ads-sandbox.json.
    b = adsandbox::SandboxAds::LoadBehaviour("", dir, error);
    ASSERT_TRUE(b) << error;
    // False can come only from the file just written, so this proves it was read and the defaults
    // were not used.
    EXPECT_FALSE(b->network(Network::Unity).initOk);
    std::filesystem::remove_all(dir);

    // The shipped one reads.
    EXPECT_TRUE(SandboxBehaviour::Read(std::string(SKYVOLT_SOURCE_DIR) + "/content/ads-sandbox.json", error)) << error;
}

}  // namespace
