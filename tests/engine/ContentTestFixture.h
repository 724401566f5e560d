#pragma once
// What the content tests share: a component with a field of every kind, one that checks its list
// when created, and a scratch copy of the fixture content folder that a test can add files to.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Handler.h"
#include "engine/reflect/TypeRegistry.h"

namespace content_test {

inline const std::filesystem::path kFixtures = std::filesystem::path(SKYVOLT_SOURCE_DIR) / "tests/engine/fixtures/content";

class Probe : public eng::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    eng::Vec3 offset;
    eng::Color tint;
    eng::ObjectRef target;
    eng::TemplateRef spawn;
    eng::Ref<Probe> peer;
    const eng::SpriteAsset* sprite = nullptr;
    const eng::FontAsset* font = nullptr;
    const eng::AudioClipAsset* clip = nullptr;
    const eng::AnimationClipAsset* anim = nullptr;
    eng::Handler onTap;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<eng::Vec3> points;
    std::vector<eng::Color> palette;
    std::vector<eng::ObjectRef> targets;
    std::vector<eng::TemplateRef> spawns;
    std::vector<eng::Ref<eng::Collider>> volumes;
    std::vector<const eng::AudioClipAsset*> clips;
    std::vector<eng::Handler> handlers;
    static inline int shared = 0;

    // What the creation callback saw: references must already be in place.
    bool awakeSawTarget = false;
    std::vector<std::string> calls;

    void awake() override { awakeSawTarget = static_cast<bool>(target); }
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }

    template <class B>
    static void reflect(B& t) {
        t.field("flag", &Probe::flag).field("count", &Probe::count).field("speed", &Probe::speed);
        t.field("label", &Probe::label).field("offset", &Probe::offset).field("tint", &Probe::tint);
        t.field("target", &Probe::target).field("spawn", &Probe::spawn).field("peer", &Probe::peer);
        t.field("sprite", &Probe::sprite).field("font", &Probe::font).field("clip", &Probe::clip);
        t.field("anim", &Probe::anim).field("onTap", &Probe::onTap);
        t.field("counts", &Probe::counts).field("weights", &Probe::weights).field("names", &Probe::names);
        t.field("points", &Probe::points).field("palette", &Probe::palette).field("targets", &Probe::targets);
        t.field("spawns", &Probe::spawns).field("volumes", &Probe::volumes).field("clips", &Probe::clips);
        t.field("handlers", &Probe::handlers);
        t.privateField("secret", &Probe::secret_);
        t.staticField("shared", &Probe::shared);
        t.method("Ping", &Probe::Ping).method("Count", &Probe::Count).method("Say", &Probe::Say);
        t.method("Scale", &Probe::Scale);
    }

private:
    int secret_ = 0;
};

// Needs two clips or more, and says so the way game components do.
class Needy : public eng::Component {
public:
    std::vector<const eng::AudioClipAsset*> clips;
    void awake() override {
        if (clips.size() < 2)
            eng::reportContentError(*this, "clips", "needs at least 2 clips, has " + std::to_string(clips.size()));
    }
    template <class B>
    static void reflect(B& t) {
        t.field("clips", &Needy::clips);
    }
};

inline void registerTestTypes() {
    eng::registerEngineTypes();
    eng::TypeRegistry::instance().registerType<Probe>("ContentProbe");
    eng::TypeRegistry::instance().registerType<Needy>("ContentNeedy");
}

// A copy of the fixture folder under a fresh temporary "content" folder, removed afterwards.
class ScratchContent {
public:
    ScratchContent() {
        // mkdtemp, not a name made of the process id: a folder left behind by an earlier run whose
        // id came round again would make the copy below fail.
        std::string name = (std::filesystem::temp_directory_path() / "skyvolt-content-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch content folder in " + name);
        base_ = name;
        root_ = base_ / "content";
        std::filesystem::copy(kFixtures, root_, std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path base_, root_;
};

// Whether `obj` is `root` or lies below it.
inline bool inside(const eng::GameObject* obj, const eng::GameObject* root) {
    for (const eng::GameObject* o = obj; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace content_test
