// A fuzzed animation file: read as content is read and, when it loads, played on an object that
// has every descendant its tracks name, at an ordinary pace, a billionfold and a crawl.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/AnimationReader.h"
#include "engine/content/ContentFailure.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

// The object at `path` below `root`, made as needed; paths deeper than a few levels are left out.
void makePath(eng::World& world, eng::GameObject* root, const std::string& path) {
    eng::GameObject* at = root;
    size_t from = 0;
    for (int depth = 0; from <= path.size() && depth < 8; ++depth) {
        size_t slash = path.find('/', from);
        std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part.empty()) return;
        eng::GameObject* next = at->findChild(part);
        at = next ? next : world.createObject(part, at);
        if (slash == std::string::npos) return;
        from = slash + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::registerEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::SpriteAsset frame;
    eng::LogCapture quiet;
    eng::AnimationClipAsset clip;
    try {
        auto doc = eng::JsonFile::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        clip = eng::AnimationReader::read(doc, "fuzz", "fuzz.json", [](const std::string&) -> const eng::SpriteAsset& {
            return frame;
        });
    } catch (const eng::ContentFailure& e) {
        FUZZ_CHECK(std::string(e.what()).find('\n') == std::string::npos, "a content error is one line");
        return 0;
    }
    FUZZ_CHECK(clip.length >= 0 && clip.length <= eng::AnimationReader::kMaxSeconds, "a clip's length is in range");
    FUZZ_CHECK(!clip.loop || clip.length >= eng::AnimationReader::kMinLoopSeconds, "a loop is long enough to see");

    eng::World world;
    world.beginBatch();
    eng::GameObject* root = world.createObject("Root");
    for (const eng::AnimTrack& t : clip.tracks) makePath(world, root, t.path);
    auto* anim = root->addComponent<eng::Animator>();
    anim->clip = &clip;
    world.endBatch();
    for (float scale : {1.0f, 1e9f, 0.001f}) {
        world.time().setTimeScale(scale);
        for (int i = 0; i < 4; ++i) world.frame(1.0 / 60.0);
        FUZZ_CHECK(anim->playhead() >= 0 && anim->playhead() <= clip.length, "the playhead stays within the clip");
    }
    return 0;
}
