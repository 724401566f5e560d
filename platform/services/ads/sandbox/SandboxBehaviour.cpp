/*
 * Turns the behaviour file's JSON into settings for each network and format. Parse walks the
 * document from network to format to single value, writing over a SandboxBehaviour that starts at
 * its defaults, so omitted keys keep them. The checks throw ContentFailure at the first bad key or
 * value, and Parse turns that into the error text. Read loads a file and passes its content
 * through Parse, so both entrances apply the same rules.
 */
#include "platform/services/ads/sandbox/SandboxBehaviour.h"

#include <cmath>

#include "engine/content/ContentFailure.h"
#include "engine/content/JsonFile.h"

namespace adsandbox {

namespace {

using Json = eng::JsonFile::Json;
using eng::ContentFailure;

// The limit is also written out in the message in seconds(), so the two must change together.
constexpr double kMaxSeconds = 3600;

struct Reader {
    std::string display;

    // Builds messages such as "ads.json: AdMob.banner.latency: expected ...". Being noreturn, it
    // lets chance() and word() end without a return value.
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw ContentFailure(display + ": " + where + ": " + why);
    }
    void needObject(const Json& v, const std::string& where, const std::string& what) const {
        if (!v.is_object()) fail(where, "expected an object of " + what + ", got " + eng::JsonFile::describe(v));
    }

    double seconds(const Json& v, const std::string& where) const {
        // The type test comes first, so get<double> runs on numbers alone. Both ends are allowed:
        // 0 and 3600 pass.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > kMaxSeconds)
            fail(where, "expected a number of seconds from 0 to 3600, got " + eng::JsonFile::describe(v));
        return v.get<double>();
    }

    // Reduces each form to one probability: true is 1.0, false is 0.0, and 0.8 stays 0.8.
    double chance(const Json& v, const std::string& where) const {
        if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
        if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1) return v.get<double>();
        fail(where, "expected true, false or a probability from 0 to 1, got " + eng::JsonFile::describe(v));
    }

    std::vector<double> fill(const Json& v, const std::string& where) const {
        // A single value becomes a list of one, so users of fill deal with one shape: 0.8 gives
        // {0.8}, and [false, true] gives {0.0, 1.0}.
        if (!v.is_array()) return {chance(v, where)};
        // The last entry repeats for later loads, so there has to be one.
        if (v.empty()) fail(where, "a list of fills needs at least one entry");
        std::vector<double> out;
        for (size_t i = 0; i < v.size(); ++i) out.push_back(chance(v[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }

    // One of `words`, as its index.
    size_t word(const Json& v, const std::string& where, std::initializer_list<const char*> words) const {
        std::string list;
        size_t i = 0;
        for (const char* w : words) {
            if (v.is_string() && v.get<std::string>() == w) return i;
            // Joins the choices for the message while searching. For complete, skip and close it
            // builds "complete", "skip" or "close", with "or" before the last one.
            list += (i ? (i + 1 == words.size() ? " or \"" : ", \"") : "\"") + std::string(w) + "\"";
            ++i;
        }
        fail(where, "expected " + list + ", got " + eng::JsonFile::describe(v));
    }

    void format(const Json& v, const std::string& where, Network network, Format format, FormatBehaviour& out) const {
        needObject(v, where, "format settings");
        const bool fullScreen = format != Format::Banner;
        // Unity's rewarded ads take no reward key, so there it falls through to the unknown-key
        // error, as show, viewer and watch do for banners.
        const bool reportsReward = format == Format::Rewarded && network != Network::Unity;
        for (const auto& [key, value] : v.items()) {
            const std::string at = where + "." + key;
            if (key == "fill") {
                out.fill = fill(value, at);
            } else if (key == "latency") {
                out.latency = seconds(value, at);
            } else if (key == "error") {
                if (!value.is_string() || value.get<std::string>().empty())
                    fail(at, "expected a text, got " + eng::JsonFile::describe(value));
                out.error = value.get<std::string>();
            } else if (key == "show" && fullScreen) {
                out.showOk = word(value, at, {"ok", "fail"}) == 0;
            } else if (key == "viewer" && fullScreen) {
                // The index is cast straight to the enum, so the words must stay in the order of
                // Viewer's enumerators.
                out.viewer = static_cast<Viewer>(word(value, at, {"complete", "skip", "close"}));
            } else if (key == "watch" && fullScreen) {
                out.watch = seconds(value, at);
            } else if (key == "reward" && reportsReward) {
                // These words must likewise follow the order of RewardTiming.
                out.reward = static_cast<RewardTiming>(word(value, at, {"before_close", "at_close", "after_close"}));
            } else {
                std::string keys = "fill, latency, error";
                if (fullScreen) keys += ", show, viewer, watch";
                if (reportsReward) keys += ", reward";
                fail(at, "unknown key for " + std::string(name(network)) + " " + name(format) + " (the keys are " +
                             keys + ")");
            }
        }
    }

    void network(const Json& v, Network n, NetworkBehaviour& out) const {
        const std::string where = name(n);
        needObject(v, where, "network settings");
        for (const auto& [key, value] : v.items()) {
            const std::string at = where + "." + key;
            if (key == "init") {
                out.initOk = word(value, at, {"ok", "fail"}) == 0;
                continue;
            }
            if (key == "init_latency") {
                out.initLatency = seconds(value, at);
                continue;
            }
            bool known = false;
            for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
                // Unity's "appopen" is skipped even though the name matches, so known stays false
                // and the key is reported as unknown.
                if (key != adsandbox::name(f) || (f == Format::AppOpen && n == Network::Unity)) continue;
                // The enumerator's value is the array index, the same one NetworkBehaviour::format
                // uses to read it back.
                format(value, at, n, f, out.formats[static_cast<size_t>(f)]);
                known = true;
            }
            if (!known)
                fail(at, std::string("unknown key (the keys are init, init_latency, banner, interstitial, rewarded") +
                             (n == Network::Unity ? ")" : ", appopen)"));
        }
    }
};

}  // namespace

// All or nothing: one bad entry discards the settings already read. On success the error text is
// left untouched.
std::optional<SandboxBehaviour> SandboxBehaviour::Parse(const std::string& text, const std::string& display,
                                                        std::string& error) {
    try {
        Json doc = eng::JsonFile::parse(text, display);
        Reader r{display};
        if (!doc.is_object()) r.fail("the file", "expected an object of networks, got " + eng::JsonFile::describe(doc));
        SandboxBehaviour b;
        for (const auto& [key, value] : doc.items()) {
            bool known = false;
            for (Network n : {Network::AdMob, Network::AppLovin, Network::Unity}) {
                if (key != name(n)) continue;
                r.network(value, n, b.network(n));
                known = true;
            }
            if (!known) r.fail(key, "unknown network (the networks are AdMob, AppLovin and Unity)");
        }
        return b;
    } catch (const ContentFailure& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<SandboxBehaviour> SandboxBehaviour::Read(const std::filesystem::path& file, std::string& error) {
    try {
        Json doc = eng::JsonFile::read(file, file.string());
        // The document is written back to text and parsed again so that validation lives in Parse
        // alone. Parse reports its own failures through error; the catch below handles those
        // thrown while reading the file.
        return Parse(doc.dump(), file.string(), error);
    } catch (const ContentFailure& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace adsandbox
