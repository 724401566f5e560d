#pragma once
// What the sandbox ad networks have reported in a run, for the scripts' `ad.` references: how many
// times each network, format and stage came up, the unit of each format's latest report, and the
// full-screen ad on screen. The networks report on their own thread; the script reads between
// frames. Any thread.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "platform/services/ads/sandbox/AdTraceEvent.h"

namespace headless {

class AdTally {
public:
    void record(const adsandbox::AdTraceEvent& e);
    long count(adsandbox::Network n, adsandbox::Format f, adsandbox::Stage s) const;
    std::optional<std::string> lastUnit(adsandbox::Network n, adsandbox::Format f) const;

    // "AdMob.rewarded.load", "Unity.interstitial.unit": whether the text names a tally value.
    static bool names(const std::string& what, std::string& error);
    // The value `what` names: a count, or a unit (nothing when the format has not come up).
    std::optional<std::string> unitOf(const std::string& what) const;
    std::optional<long> countOf(const std::string& what) const;

private:
    mutable std::mutex mutex_;
    std::map<std::tuple<adsandbox::Network, adsandbox::Format, adsandbox::Stage>, long> counts_;
    std::map<std::pair<adsandbox::Network, adsandbox::Format>, std::string> units_;
};

}  // namespace headless
