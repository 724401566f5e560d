#pragma once
// What the sandbox networks report of every ad: which network, which format, which stage and which
// unit. The headless driver writes each one as an "ad" line of its trace.
//
//   stage        what happened
//   load         the game asked for an ad to load
//   loaded       it loaded                       load_failed  it did not (no fill, offline, a bad id)
//   show         the game asked to show it
//   shown        it is on screen                 show_failed  it could not be shown
//   reward       the viewer earned the reward    clicked      the viewer clicked it
//   closed       it has left the screen
#include <optional>
#include <string>
#include <string_view>

namespace adsandbox {

enum class Network { AdMob, AppLovin, Unity };
enum class Format { Banner, Interstitial, Rewarded, AppOpen };
enum class Stage { Load, Loaded, LoadFailed, Show, Shown, ShowFailed, Reward, Closed, Clicked };

const char* name(Network n);
const char* name(Format f);
const char* name(Stage s);
std::optional<Stage> parseStage(std::string_view text);
// The stages the sandbox raises as events (all but the game's own calls, load and show).
bool isRaised(Stage s);

struct AdTraceEvent {
    Network network = Network::AdMob;
    Format format = Format::Banner;
    Stage stage = Stage::Load;
    std::string unit;
};

}  // namespace adsandbox
