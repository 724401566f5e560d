/*
 * Turns networks, formats and stages into their text names, and stage text back into a stage.
 * Stages use one table for both directions, so writing and parsing cannot drift apart. The network
 * and format names also serve as the keys the behaviour file is matched against, so changing one
 * changes that file's format.
 */
#include "platform/services/ads/sandbox/AdTraceEvent.h"

#include <array>
#include <utility>

namespace adsandbox {

namespace {
// A new stage needs a row here and a larger array size; without a row its name is "?" and its text
// does not parse.
constexpr std::array<std::pair<Stage, const char*>, 9> kStages = {{{Stage::Load, "load"},
                                                                   {Stage::Loaded, "loaded"},
                                                                   {Stage::LoadFailed, "load_failed"},
                                                                   {Stage::Show, "show"},
                                                                   {Stage::Shown, "shown"},
                                                                   {Stage::ShowFailed, "show_failed"},
                                                                   {Stage::Reward, "reward"},
                                                                   {Stage::Closed, "closed"},
                                                                   {Stage::Clicked, "clicked"}}};
}  // namespace

const char* name(Network n) {
    switch (n) {
        case Network::AdMob: return "AdMob";
        case Network::AppLovin: return "AppLovin";
        case Network::Unity: return "Unity";
    }
    return "?";
}

const char* name(Format f) {
    switch (f) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::AppOpen: return "appopen";
    }
    return "?";
}

const char* name(Stage s) {
    for (const auto& [stage, text] : kStages)
        if (stage == s) return text;
    return "?";
}

// The match is exact, case included: "load_failed" gives LoadFailed, while "Loaded" gives nothing.
std::optional<Stage> parseStage(std::string_view text) {
    for (const auto& [stage, name] : kStages)
        if (text == name) return stage;
    return std::nullopt;
}

// Defined by exclusion, so a newly added stage counts as raised unless it is named here.
bool isRaised(Stage s) { return s != Stage::Load && s != Stage::Show; }

}  // namespace adsandbox
