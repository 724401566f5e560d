#pragma once
// The ad networks' settings of the build, in ads.json in the content folder:
//
//   {"AdMob":    {"production": {"banner": ID, "interstitial": ID, "rewarded": ID, "appopen": ID},
//                 "test":       {... the network's published test ids, used in test mode ...}},
//    "AppLovin": {"sdkKey": KEY, "banner": ID, "interstitial": ID, "rewarded": ID, "appopen": ID},
//    "Unity":    {"gameId": ID, "banner": ID, "interstitial": ID, "rewarded": ID}}
//
// Every key is required and no other is allowed; every value is a text. Whether a value has its
// network's form (an AdMob unit id, an SDK key of 86 characters, a 7-digit game id...) is the
// network library's check: a malformed one fails its loads as an invalid request.
#include <optional>
#include <string>

namespace eng {
class Component;
class World;
}

struct AdmobUnitIds {
    std::string banner, interstitial, rewarded, appopen;
};

struct AdmobIds {
    AdmobUnitIds production;
    AdmobUnitIds test;
};

struct AppLovinIds {
    std::string sdkKey, banner, interstitial, rewarded, appopen;
};

struct UnityIds {
    std::string gameId, banner, interstitial, rewarded;
};

class AdNetworkIds {
public:
    static constexpr const char* FileName = "ads.json";

    AdmobIds AdMob;
    AppLovinIds AppLovin;
    UnityIds Unity;

    // Reads the world's content folder. Nothing, with `error` naming the file and the key, for a
    // missing or malformed file; an empty AdNetworkIds for a world built without content (tests).
    static std::optional<AdNetworkIds> Read(const eng::World& world, std::string& error);
    // `display` names the file in the error line.
    static std::optional<AdNetworkIds> Parse(const std::string& text, const std::string& display, std::string& error);

    // What a network adapter reads when it wakes. It must sit on a root object (the only kind that
    // survives scene loads); that, and a bad settings file, are content errors of the adapter's
    // scene, after which the ids are empty.
    static AdNetworkIds ForAdapter(eng::Component& adapter);
};
