/*
 * Turns content names into loaded assets, prototype trees and scenes. The require functions look
 * in a cache, then check the name, read the file and store the result, throwing ContentFailure on
 * the first error; the public functions wrap them, log that error and return an empty result.
 * Templates and scenes take two stages: PlanReader turns the JSON into a plan, which may load
 * further assets and templates through this library, and PlanBuilder then creates the objects
 * inside a world batch. install() connects all this to a world.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>

#include "engine/content/AnimationReader.h"
#include "engine/content/AudioLength.h"
#include "engine/content/ContentFailure.h"
#include "engine/content/PlanBuilder.h"
#include "engine/content/PlanReader.h"
#include "engine/content/SceneNeeds.h"
#include "engine/content/SvgSize.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// Keeps a world's batch open for a build, so no callback runs before every field is set, and
// closes it on every way out.
class BatchScope {
public:
    explicit BatchScope(World& w) : world_(w) { world_.beginBatch(); }
    ~BatchScope() { world_.endBatch(); }
    // A copy would end the same batch a second time.
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    World& world_;
};

// Bridges the two error styles: runs a require function and turns its ContentFailure into one
// logged line and a null pointer. Other exceptions pass through. The address returned is that of
// the cached asset, so `load` must return a reference to something that outlives the call.
template <class T, class Load>
const T* orLog(Load&& load) {
    try {
        return &load();
    } catch (const ContentFailure& e) {
        Log::error(e.what());
        return nullptr;
    }
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
    // Normalising turns "./content" into "content" but keeps a trailing slash. "content/"
    // therefore has no filename, and the folder's name is taken from its parent path. For "/" both
    // ways give nothing, so the whole path is used.
    root_ = root_.lexically_normal();
    if (root_.has_filename()) rootName_ = root_.filename().string();
    else rootName_ = root_.parent_path().filename().string();
    if (rootName_.empty()) rootName_ = root_.string();
}

std::string ContentLibrary::displayName(const std::string& relative) const { return rootName_ + "/" + relative; }

void ContentLibrary::checkName(const std::string& kind, const std::string& name) const {
    // Names are paths below the content folder, never out of it.
    bool ok = !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos &&
              name.find('\0') == std::string::npos;
    // Checks each part between slashes. The bound is `<=` so that a trailing slash is caught: for
    // "a/" the second round starts at 2, the name's size, and finds an empty part. For "a" the
    // first round leaves `at` at 2, past the end, and the loop stops.
    size_t at = 0;
    while (ok && at <= name.size()) {
        size_t slash = name.find('/', at);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(at, slash - at);
        ok = !part.empty() && part != "." && part != "..";
        at = slash + 1;
    }
    if (!ok)
        throw ContentFailure("bad " + kind + " name \"" + name +
                             "\" (a name is a path below the content folder, without \".\" or \"..\" parts)");
}

// ---------------------------------------------------------------- assets

const SpriteAsset& ContentLibrary::requireSprite(const std::string& name) {
    // The cache can be asked before the name is checked, since only names that passed the check
    // and loaded get in. A failed load stores nothing, so the next request tries the file again.
    // The map owns each asset through a unique_ptr, so its address stays put as the map grows.
    if (auto it = sprites_.find(name); it != sprites_.end()) return *it->second;
    checkName("sprite", name);
    std::string rel = "sprites/" + name + ".svg";
    std::string why;
    auto size = SvgSize::read(root_ / rel, why);
    if (!size) throw ContentFailure(displayName(rel) + ": " + why);
    auto sprite = std::make_unique<SpriteAsset>();
    sprite->name = name;
    sprite->path = (root_ / rel).string();
    sprite->pixelsPerUnit = kPixelsPerUnit;
    // An SVG 432 pixels wide becomes 2 world units.
    sprite->width = size->width / kPixelsPerUnit;
    sprite->height = size->height / kPixelsPerUnit;
    return *sprites_.emplace(name, std::move(sprite)).first->second;
}

void ContentLibrary::loadFontTable() {
    // The table is kept only once its outer shape has passed, so requireFont can index "fonts"
    // without checking again. Single entries are checked when they are first asked for.
    if (fontTable_) return;
    const std::string display = displayName("fonts.json");
    JsonFile::Json doc = JsonFile::read(root_ / "fonts.json", display);
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_object())
        throw ContentFailure(display + ": expected {\"fonts\": {\"name\": {\"family\": ..., \"style\": ...}}}");
    fontTable_ = std::move(doc);
}

const FontAsset& ContentLibrary::requireFont(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return *it->second;
    loadFontTable();
    const std::string display = displayName("fonts.json");
    const JsonFile::Json& fonts = (*fontTable_)["fonts"];
    // The name is a key in the table and never part of a path, so it needs no checkName, but it
    // must be known to exist before it is indexed below.
    if (!fonts.contains(name)) throw ContentFailure(display + ": no font \"" + name + "\" in \"fonts\"");
    const JsonFile::Json& entry = fonts[name];
    std::string where = display + ": fonts." + name + ": ";
    if (!entry.is_object()) throw ContentFailure(where + "expected {\"family\": ..., \"style\": ...}");
    for (const auto& [k, v] : entry.items())
        if (k != "family" && k != "style") throw ContentFailure(where + "unknown key \"" + k + "\"");
    for (const char* k : {"family", "style"})
        if (!entry.contains(k) || !entry[k].is_string() || entry[k].get<std::string>().empty())
            throw ContentFailure(where + "needs a \"" + k + "\" text");
    auto font = std::make_unique<FontAsset>();
    font->name = name;
    font->family = entry["family"].get<std::string>();
    font->style = entry["style"].get<std::string>();
    return *fonts_.emplace(name, std::move(font)).first->second;
}

const AudioClipAsset& ContentLibrary::requireClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return *it->second;
    checkName("clip", name);
    std::error_code ec;
    std::string rel = "audio/" + name + ".ogg";
    // The .ogg wins when both files exist. If neither does, the error names the clip without an
    // extension, as either would have done.
    if (!std::filesystem::is_regular_file(root_ / rel, ec)) rel = "audio/" + name + ".wav";
    if (!std::filesystem::is_regular_file(root_ / rel, ec))
        throw ContentFailure(displayName("audio/" + name) + ": missing file (no .ogg or .wav)");
    std::string why;
    auto length = AudioLength::read(root_ / rel, why);
    if (!length) throw ContentFailure(displayName(rel) + ": " + why);
    auto clip = std::make_unique<AudioClipAsset>();
    clip->name = name;
    clip->path = (root_ / rel).string();
    clip->length = *length;
    return *clips_.emplace(name, std::move(clip)).first->second;
}

const AnimationClipAsset& ContentLibrary::requireAnimation(const std::string& name) {
    if (auto it = animations_.find(name); it != animations_.end()) return *it->second;
    checkName("animation", name);
    std::string rel = "animations/" + name + ".json";
    JsonFile::Json doc = JsonFile::read(root_ / rel, displayName(rel));
    // Frames named by sprite tracks go through requireSprite and land in the shared sprite cache,
    // which keeps the clip's pointers to them valid. A sprite that fails to load throws through
    // the reader, so no half-read clip is cached.
    auto clip = std::make_unique<AnimationClipAsset>(AnimationReader::read(
        doc, name, displayName(rel), [this](const std::string& s) -> const SpriteAsset& { return requireSprite(s); }));
    return *animations_.emplace(name, std::move(clip)).first->second;
}

const SpriteAsset* ContentLibrary::sprite(const std::string& name) {
    return orLog<SpriteAsset>([&]() -> const SpriteAsset& { return requireSprite(name); });
}
const FontAsset* ContentLibrary::font(const std::string& name) {
    return orLog<FontAsset>([&]() -> const FontAsset& { return requireFont(name); });
}
const AudioClipAsset* ContentLibrary::clip(const std::string& name) {
    return orLog<AudioClipAsset>([&]() -> const AudioClipAsset& { return requireClip(name); });
}
const AnimationClipAsset* ContentLibrary::animation(const std::string& name) {
    return orLog<AnimationClipAsset>([&]() -> const AnimationClipAsset& { return requireAnimation(name); });
}

// ---------------------------------------------------------------- templates and scenes

GameObject* ContentLibrary::requireTemplate(World& world, const std::string& name) {
    auto& cache = templates_[&world];
    if (auto it = cache.find(name); it != cache.end()) {
        // The cached handle is trusted only if it still resolves to a live prototype in this
        // world; otherwise the entry is dropped and the template is loaded afresh below.
        GameObject* root = world.resolve(it->second);
        if (root && root->isPrototype() && !root->removed()) return root;
        cache.erase(it);
    }
    checkName("template", name);
    std::string rel = name + ".json";
    std::string display = displayName(rel);
    // A finished template is answered from the cache above, so a name found here is still being
    // loaded further up the call stack. If A copies B and B copies A, the message shows "A -> B ->
    // A".
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), name) != templatesInProgress_.end()) {
        std::string chain;
        for (const auto& t : templatesInProgress_) chain += t + " -> ";
        throw ContentFailure(display + ": the template refers to itself (" + chain + name + ")");
    }
    // With 16 templates already in progress, a seventeenth is refused before it is added.
    if (templatesInProgress_.size() >= kMaxTemplateNesting) {
        std::string chain;
        for (const auto& t : templatesInProgress_) chain += t + " -> ";
        throw ContentFailure(display + ": templates nest more than " + std::to_string(kMaxTemplateNesting) +
                             " deep (" + chain + name + ")");
    }
    templatesInProgress_.push_back(name);
    // Takes the name off again on every way out, exceptions included. A name left behind would
    // make the next request for this template look like a self-reference.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{templatesInProgress_};

    JsonFile::Json doc = JsonFile::read(root_ / rel, display);
    PlanReader reader(*this, world, display);
    // The whole file is read before the batch opens, so an error found while reading creates
    // nothing of this template. Templates it refers to may be loaded and cached during this step.
    std::unique_ptr<PlanObject> plan = reader.readTemplate(doc);
    GameObject* root = nullptr;
    {
        BatchScope batch(world);
        root = PlanBuilder(world, display).buildTemplate(*plan);
    }
    // Reached only when the build did not throw, and after the batch has closed. A handle is
    // stored instead of the pointer so that a later call can tell whether the root still exists.
    templates_[&world][name] = root->handle();
    return root;
}

TemplateRef ContentLibrary::templateRef(World& world, const std::string& name) {
    try {
        return TemplateRef(requireTemplate(world, name));
    } catch (const ContentFailure& e) {
        Log::error(e.what());
        return TemplateRef();
    }
}

bool ContentLibrary::buildScene(World& world, const std::string& name) {
    try {
        checkName("scene", name);
        std::string rel = "scenes/" + name + ".json";
        std::string display = displayName(rel);
        JsonFile::Json doc = JsonFile::read(root_ / rel, display);
        PlanReader reader(*this, world, display);
        std::unique_ptr<PlanObject> plan = reader.readScene(doc);
        // An empty string means that the plan has what SceneNeeds asks of a scene of this name.
        // The check comes before the batch, so a scene that falls short leaves the world
        // untouched.
        if (std::string missing = SceneNeeds::check(name, *plan); !missing.empty())
            throw ContentFailure(display + ": " + missing);
        // The batch closes as the try block is left, whether by the return or by an exception. The
        // result reflects only ContentFailure errors; what a component reports goes to
        // World::failSceneLoad instead.
        BatchScope batch(world);
        PlanBuilder(world, display).buildScene(*plan);
        return true;
    } catch (const ContentFailure& e) {
        Log::error(e.what());
        return false;
    }
}

std::optional<std::vector<std::string>> ContentLibrary::buildList() {
    const std::string display = displayName("build.json");
    try {
        JsonFile::Json doc = JsonFile::read(root_ / "build.json", display);
        if (!doc.is_object()) throw ContentFailure(display + ": expected {\"scenes\": [...]}");
        for (const auto& [k, v] : doc.items())
            if (k != "scenes") throw ContentFailure(display + ": unknown key \"" + k + "\"");
        if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
            throw ContentFailure(display + ": scenes: expected a non-empty list of scene names, the loading scene first");
        std::vector<std::string> scenes;
        for (size_t i = 0; i < doc["scenes"].size(); ++i) {
            const auto& s = doc["scenes"][i];
            std::string where = display + ": scenes[" + std::to_string(i) + "]: ";
            if (!s.is_string()) throw ContentFailure(where + "expected a scene name, got " + JsonFile::describe(s));
            std::string name = s.get<std::string>();
            // checkName knows nothing of the list, so its message is caught and thrown again with
            // the position in front, as in "content/build.json: scenes[1]: bad scene name ...".
            try {
                checkName("scene", name);
            } catch (const ContentFailure& e) {
                throw ContentFailure(where + e.what());
            }
            std::error_code ec;
            // Only the file's existence is checked here; its content is read when the scene is
            // built.
            if (!std::filesystem::is_regular_file(root_ / ("scenes/" + name + ".json"), ec))
                throw ContentFailure(where + "no scene file " + displayName("scenes/" + name + ".json"));
            if (std::find(scenes.begin(), scenes.end(), name) != scenes.end())
                throw ContentFailure(where + "\"" + name + "\" is listed twice");
            scenes.push_back(name);
        }
        return scenes;
    } catch (const ContentFailure& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

bool ContentLibrary::install(World& world) {
    // The list is read first, so a bad build.json leaves the world without any of the settings
    // below.
    auto scenes = buildList();
    if (!scenes) return false;
    world.setBuildList(*scenes);
    world.setContentRoot(root_.string());
    world.setSceneBuilder([this](World& w, const std::string& name) { return buildScene(w, name); });
    return true;
}

}  // namespace eng
