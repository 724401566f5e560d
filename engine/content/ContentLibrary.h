#pragma once
// The game's content, by name, from one content folder:
//   sprite "world/ninja_air"   -> sprites/world/ninja_air.svg (size from the SVG, 216 pixels a unit)
//   font "display"             -> the "fonts" map of fonts.json (a fontconfig family and style)
//   clip "jump_1"              -> audio/jump_1.ogg, or audio/jump_1.wav (length from the stream)
//   animation "countdown"      -> animations/countdown.json
//   template "templates/part"  -> templates/part.json, built once per world into a prototype tree
//   scene "3.GamePlay"         -> scenes/3.GamePlay.json; build.json lists the scenes of the build
// Assets are loaded on first use and kept for the life of the library: the pointers handed out stay
// valid and never change. Prototypes live in a world, so templates are cached per world (and built
// again for a new one). content/README.md describes every format.
//
// A content error stops the load: one line is logged naming the file, the object path and the field
// (`content/scenes/3.GamePlay.json: /Player/Body: PlayerController.UpwardSpeed: expected float, got
// "fast"`), nothing of the scene is created, and the call reports failure. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/JsonFile.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Refs.h"

namespace eng {

class World;
class GameObject;

class ContentLibrary {
public:
    static constexpr float kPixelsPerUnit = 216;
    // How many templates may be loading at once, each inside a copy in the one before: loading
    // recurses once a template.
    static constexpr size_t kMaxTemplateNesting = 16;

    explicit ContentLibrary(std::filesystem::path root);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A file below the root as messages name it: "content/scenes/2.Home.json".
    std::string displayName(const std::string& relative) const;

    // Each returns nullptr (an empty reference for templates) after logging one error line.
    const SpriteAsset* sprite(const std::string& name);
    const FontAsset* font(const std::string& name);
    const AudioClipAsset* clip(const std::string& name);
    const AnimationClipAsset* animation(const std::string& name);
    TemplateRef templateRef(World& world, const std::string& name);

    // Builds the scene's objects into `world` (callbacks wait until every reference is set).
    // Usable as World::setSceneBuilder.
    bool buildScene(World& world, const std::string& name);
    // The scenes of build.json, the loading scene first; nullopt after logging why.
    std::optional<std::vector<std::string>> buildList();
    // Gives `world` the build list and this library as its scene builder. The library must outlive it.
    bool install(World& world);

private:
    friend class PlanReader;
    friend class FieldReading;

    // The forms the readers use: they throw ContentFailure with the line's asset part.
    const SpriteAsset& requireSprite(const std::string& name);
    const FontAsset& requireFont(const std::string& name);
    const AudioClipAsset& requireClip(const std::string& name);
    const AnimationClipAsset& requireAnimation(const std::string& name);
    GameObject* requireTemplate(World& world, const std::string& name);
    void checkName(const std::string& kind, const std::string& name) const;
    void loadFontTable();

    std::filesystem::path root_;
    std::string rootName_;
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> fonts_;
    std::map<std::string, std::unique_ptr<AudioClipAsset>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<AnimationClipAsset>, std::less<>> animations_;
    std::optional<JsonFile::Json> fontTable_;
    // Prototype roots by template name, per world. A handle that no longer resolves (the world was
    // replaced, even at the same address) means the template is built again.
    std::map<const World*, std::map<std::string, Handle>> templates_;
    std::vector<std::string> templatesInProgress_;   // to report a template that contains itself
};

}  // namespace eng
