/*
 * Turns the text of ads.json into an AdNetworkIds, all or nothing. Read finds the file in the
 * world's content folder and hands its contents to Parse, which checks the top level and then each
 * network's object, filling the ids as it goes. The first problem throws a ContentFailure, which
 * Parse and Read catch and return as nothing, with the message in `error`. ForAdapter sits on top
 * and reports that message as a content error, so an adapter gets ids, possibly empty ones, and no
 * failure to handle.
 */
#include "game/ads/AdNetworkIds.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "engine/content/ContentFailure.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

using Json = eng::JsonFile::Json;

// Pairs a key with the text it fills; `out` points into the caller's ids, which must outlive the
// call to texts.
struct Field {
    const char* key;
    std::string* out;
};

// Reads an object of texts: exactly the keys given.
void texts(const Json& v, const std::string& display, const std::string& where, std::initializer_list<Field> fields) {
    if (!v.is_object())
        throw eng::ContentFailure(display + ": " + where + ": expected an object, got " + eng::JsonFile::describe(v));
    // The allowed keys joined for the error message: for banner and rewarded it reads "banner,
    // rewarded".
    std::string keys;
    for (const Field& f : fields) keys += (keys.empty() ? "" : ", ") + std::string(f.key);
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const Field& f : fields) known = known || key == f.key;
        if (!known) throw eng::ContentFailure(display + ": " + where + "." + key + ": unknown key (the keys are " + keys + ")");
    }
    // Comes after the unknown-key check, so a misspelt key is reported as unknown and not as the
    // correct one missing.
    for (const Field& f : fields) {
        if (!v.contains(f.key)) throw eng::ContentFailure(display + ": " + where + "." + f.key + ": missing");
        const Json& value = v[f.key];
        if (!value.is_string())
            throw eng::ContentFailure(display + ": " + where + "." + f.key + ": expected a text, got " +
                                      eng::JsonFile::describe(value));
        *f.out = value.get<std::string>();
    }
}

}  // namespace

std::optional<AdNetworkIds> AdNetworkIds::Parse(const std::string& text, const std::string& display, std::string& error) {
    try {
        Json doc = eng::JsonFile::parse(text, display);
        AdNetworkIds ids;
        // The top level: three networks, each an object read below.
        if (!doc.is_object())
            throw eng::ContentFailure(display + ": expected an object of networks, got " + eng::JsonFile::describe(doc));
        for (const auto& [key, value] : doc.items())
            if (key != "AdMob" && key != "AppLovin" && key != "Unity")
                throw eng::ContentFailure(display + ": " + key + ": unknown network (the networks are AdMob, AppLovin and Unity)");
        for (const char* network : {"AdMob", "AppLovin", "Unity"})
            if (!doc.contains(network)) throw eng::ContentFailure(display + ": " + network + ": missing");

        const Json& admob = doc["AdMob"];
        if (!admob.is_object())
            throw eng::ContentFailure(display + ": AdMob: expected an object, got " + eng::JsonFile::describe(admob));
        for (const auto& [key, value] : admob.items())
            if (key != "production" && key != "test")
                throw eng::ContentFailure(display + ": AdMob." + key + ": unknown key (the keys are production, test)");
        // One pass for each AdMob set, its name paired with the struct to fill, so an error reads
        // like "AdMob.test.banner: missing".
        for (auto [name, units] : {std::pair{"production", &ids.AdMob.production}, std::pair{"test", &ids.AdMob.test}}) {
            if (!admob.contains(name)) throw eng::ContentFailure(display + ": AdMob." + name + ": missing");
            texts(admob[name], display, std::string("AdMob.") + name,
                  {{"banner", &units->banner}, {"interstitial", &units->interstitial}, {"rewarded", &units->rewarded},
                   {"appopen", &units->appopen}});
        }
        texts(doc["AppLovin"], display, "AppLovin",
              {{"sdkKey", &ids.AppLovin.sdkKey}, {"banner", &ids.AppLovin.banner},
               {"interstitial", &ids.AppLovin.interstitial}, {"rewarded", &ids.AppLovin.rewarded},
               {"appopen", &ids.AppLovin.appopen}});
        texts(doc["Unity"], display, "Unity",
              {{"gameId", &ids.Unity.gameId}, {"banner", &ids.Unity.banner}, {"interstitial", &ids.Unity.interstitial},
               {"rewarded", &ids.Unity.rewarded}});
        return ids;
    } catch (const eng::ContentFailure& e) {
        // The ids are local to the try block, so texts filled before the failure are dropped with
        // them.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<AdNetworkIds> AdNetworkIds::Read(const eng::World& world, std::string& error) {
    if (world.contentRoot().empty()) return AdNetworkIds();
    const std::filesystem::path root(world.contentRoot());
    std::string folder = root.filename().string();
    // A root written with a closing slash has an empty filename: "data/content/" gives "" at
    // first, then "content" through its parent path, and errors name "content/ads.json".
    if (folder.empty()) folder = root.parent_path().filename().string();
    const std::string display = (folder.empty() ? root.string() : folder) + "/" + FileName;
    try {
        Json doc = eng::JsonFile::read(root / FileName, display);
        // Written back to text so that Parse's checks serve both entry points. Parse returns its
        // own failures through `error`; the catch below is for reading the file.
        return Parse(doc.dump(), display, error);
    } catch (const eng::ContentFailure& e) {
        error = e.what();
        return std::nullopt;
    }
}

AdNetworkIds AdNetworkIds::ForAdapter(eng::Component& adapter) {
    auto report = [&adapter](const std::string& why) {
        eng::ContentError::report(adapter.world(), adapter.gameObject().contentFile(), adapter.gameObject().path(),
                                  adapter.type().name, why);
    };
    if (adapter.gameObject().parent()) report("must sit on a root object, the only kind that survives scene loads");
    std::string error;
    std::optional<AdNetworkIds> ids = Read(adapter.world(), error);
    if (ids) return *ids;
    report(error);
    return {};
}
