/*
 * Counts ad events by network, format and stage, keeps the newest unit for each network and
 * format, and answers dotted text queries about both. The text goes through one parser, which
 * names() uses as a check and unitOf() and countOf() use to pick a map. One mutex guards both
 * maps; record(), count() and lastUnit() take it, and the text queries reach the maps only through
 * the last two.
 */
#include "platform/headless/AdTally.h"

#include <array>

namespace headless {

namespace {
using adsandbox::Format;
using adsandbox::Network;
using adsandbox::Stage;

struct Parts {
    Network network;
    Format format;
    std::optional<Stage> stage;   // none: the unit
};

// Cuts at the first two dots: "AdMob.rewarded.load" gives network, format and stage, while
// "Unity.interstitial.unit" leaves the stage empty. Network and format must equal their names
// exactly, or the result is nothing.
std::optional<Parts> split(const std::string& what) {
    size_t a = what.find('.'), b = what.find('.', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) return std::nullopt;
    const std::string network = what.substr(0, a), format = what.substr(a + 1, b - a - 1), last = what.substr(b + 1);
    Parts p{};
    bool found = false;
    for (Network n : {Network::AdMob, Network::AppLovin, Network::Unity})
        if (network == adsandbox::name(n)) p.network = n, found = true;
    if (!found) return std::nullopt;
    found = false;
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen})
        if (format == adsandbox::name(f)) p.format = f, found = true;
    if (!found) return std::nullopt;
    if (last == "unit") return p;
    p.stage = adsandbox::parseStage(last);
    if (!p.stage) return std::nullopt;
    return p;
}
}  // namespace

void AdTally::record(const adsandbox::AdTraceEvent& e) {
    std::lock_guard lock(mutex_);
    ++counts_[{e.network, e.format, e.stage}];
    units_[{e.network, e.format}] = e.unit;
}

long AdTally::count(Network n, Format f, Stage s) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find({n, f, s});
    // A combination that was never reported counts as 0, not as an error.
    return it == counts_.end() ? 0 : it->second;
}

std::optional<std::string> AdTally::lastUnit(Network n, Format f) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({n, f});
    if (it == units_.end()) return std::nullopt;
    return it->second;
}

bool AdTally::names(const std::string& what, std::string& error) {
    if (split(what)) return true;
    error = "expected ad.NETWORK.FORMAT.STAGE or ad.NETWORK.FORMAT.unit (AdMob, AppLovin or Unity; banner, "
            "interstitial, rewarded or appopen; a stage such as load or closed), got \"ad." + what + "\"";
    return false;
}

std::optional<std::string> AdTally::unitOf(const std::string& what) const {
    auto p = split(what);
    // A reference with a stage names a count, so it has no unit.
    if (!p || p->stage) return std::nullopt;
    return lastUnit(p->network, p->format);
}

std::optional<long> AdTally::countOf(const std::string& what) const {
    auto p = split(what);
    if (!p || !p->stage) return std::nullopt;
    return count(p->network, p->format, *p->stage);
}

}  // namespace headless
