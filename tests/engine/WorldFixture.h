#pragma once
// A world with the engine's types registered, a recording component and helpers to run frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/FrameFixture.h"

namespace testing_world {

// Records every callback it receives, as "name:callback", into a shared journal.
class Recorder : public eng::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int pings = 0;
    std::vector<std::string> contacts;

    void note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onTriggerEnter(eng::Collider& other) override {
        contacts.push_back(other.gameObject().name());
        note("trigger:" + other.gameObject().name());
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "background" : "foreground"); }

    void Ping() {
        ++pings;
        note("Ping");
    }
    void PingWith(int n) { note("PingWith " + std::to_string(n)); }

    eng::ObjectRef other;

    template <class B>
    static void reflect(B& t) {
        t.field("label", &Recorder::label);
        t.field("other", &Recorder::other);
        t.method("Ping", &Recorder::Ping);
        t.method("PingWith", &Recorder::PingWith);
    }
};

class WorldTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        eng::TypeRegistry::instance().registerType<Recorder>("Recorder");
        Recorder::journal = &journal;
    }
    void TearDown() override { Recorder::journal = nullptr; }

    eng::World& framedWorld() override { return world; }
    Recorder* recorder(eng::GameObject* o, const std::string& label) {
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Journal entries of one label, without the label.
    std::vector<std::string> of(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& e : journal)
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }

    std::vector<std::string> journal;
    eng::World world;
};

// A world with the player: a body, and below it the box that meets the hazards' volumes.
class PlayerWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        player = world.createObject("Player");
        player->addComponent<eng::Body>();
        eng::GameObject* bodyObj = world.createObject("Body", player);
        bodyObj->addComponent<eng::BoxCollider>()->size = {0.6f, 0.8f, 0};
        playerLog = recorder(bodyObj, "player");
    }
    // A circle volume named `name` at `at` (local to `parent`, the scene's root without one).
    eng::GameObject* volume(const char* name, eng::Vec3 at, float radius, eng::GameObject* parent = nullptr) {
        eng::GameObject* h = world.createObject(name, parent);
        h->transform().setLocalPosition(at);
        h->addComponent<eng::CircleCollider>()->radius = radius;
        return h;
    }

    eng::GameObject* player = nullptr;
    Recorder* playerLog = nullptr;
};

}  // namespace testing_world
