// Content the contact handling and the overlap check cannot do without is reported when the
// objects are made, with one line naming the object and the field; complete content loads clean.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "game/GameTypes.h"
#include "game/player/Detect_ColliderOverlap.h"
#include "game/player/PlayerCollider.h"

namespace {

// The body as the play scene has it: the shield visual with its part, the two effects by name,
// and the foot effect with its child effect. Each case leaves one piece out.
struct Body {
    bool foot = true, footChild = true, shield = true, shieldChild = true, start = true, end = true;
};

void makeBody(eng::World& w, const Body& b) {
    eng::GameObject* root = w.createObject("Ninja");
    eng::ParticleEffect* foot = nullptr;
    if (b.foot) {
        eng::GameObject* f = w.createObject("FootParti");
        foot = f->addComponent<eng::ParticleEffect>();
        if (b.footChild) w.createObject("Burst", f)->addComponent<eng::ParticleEffect>();
    }
    eng::GameObject* shield = nullptr;
    if (b.shield) {
        shield = w.createObject("Shield", root);
        if (b.shieldChild) w.createObject("Bubble", shield);
    }
    if (b.start) w.createObject("ShildStart", root)->setActive(false);
    if (b.end) w.createObject("ShildEnd", root)->setActive(false);
    auto* pc = root->addComponent<PlayerCollider>();
    pc->FootParti = foot;
    pc->ShildObj = shield;
}

class ContactContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
    }
    // Builds the objects as a scene load does, and returns the error lines it logged.
    std::vector<std::string> build(const std::function<void(eng::World&)>& make) {
        eng::LogCapture log;
        world.beginBatch();
        make(world);
        world.endBatch();
        std::vector<std::string> errors;
        for (const auto& l : log.lines())
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        return errors;
    }
    eng::World world;
};

TEST_F(ContactContentTest, TheBodyNamesEachMissingPieceOnItsOwnLine) {
    struct Case {
        const char* name;
        Body body;
        const char* expected;   // "" when the content is complete
    } cases[] = {
        {"complete", Body{}, ""},
        {"no foot effect", Body{.foot = false}, "PlayerCollider.FootParti: needs the foot effect"},
        {"foot effect without its child", Body{.footChild = false},
         "PlayerCollider.FootParti: the foot effect needs a second ParticleEffect on its child 0"},
        {"no shield visual", Body{.shield = false}, "PlayerCollider.ShildObj: needs the shield visual"},
        {"shield visual without its part", Body{.shieldChild = false},
         "PlayerCollider.ShildObj: the shield visual needs a child 0"},
        {"no appear effect", Body{.start = false}, "\"ShildStart\" and \"ShildEnd\""},
        {"no vanish effect", Body{.end = false}, "\"ShildStart\" and \"ShildEnd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        eng::LogCapture log;
        w.beginBatch();
        makeBody(w, c.body);
        w.endBatch();
        std::vector<std::string> errors;
        for (const auto& l : log.lines())
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_FALSE(w.sceneLoadFailed());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("/Ninja: "), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
            EXPECT_TRUE(w.sceneLoadFailed());
        }
    }
}

TEST_F(ContactContentTest, TheOverlapCheckNeedsItsOwnVolumeAndAGrandparentToLift) {
    auto errors = build([](eng::World& w) {
        eng::GameObject* hazard = w.createObject("Hazard");
        eng::GameObject* mid = w.createObject("Body", hazard);
        eng::GameObject* fine = w.createObject("Fine", mid);
        fine->addComponent<eng::CircleCollider>();
        fine->addComponent<Detect_ColliderOverlap>();
        eng::GameObject* bare = w.createObject("Bare", mid);
        bare->addComponent<Detect_ColliderOverlap>();
        eng::GameObject* shallow = w.createObject("Shallow", hazard);
        shallow->addComponent<eng::BoxCollider>();
        shallow->addComponent<Detect_ColliderOverlap>();
    });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/Hazard/Body/Bare: Detect_ColliderOverlap: needs a collision volume on its own object"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("/Hazard/Shallow: Detect_ColliderOverlap: needs a grandparent to lift"), std::string::npos)
        << errors[1];
}

// A hazard whose trigger does not sit where its tag says is reported at the contact, and nothing
// else happens: no fall, no kill counted, no crash.
TEST_F(ContactContentTest, ATaggedTriggerWithoutItsHazardIsReportedAtTheContact) {
    struct Case {
        const char* tag;
        const char* why;
    } cases[] = {
        {"Squirrel", "a \"Squirrel\" trigger needs a SquirrelController on its parent"},
        {"Spikes", "a \"Spikes\" trigger needs a SpikeNinja on its grandparent"},
        {"Bird", "a \"Bird\" trigger needs a BirdController on its grandparent"},
        {"Roof", "a \"Roof\" trigger needs a RoofController on its grandparent"},
        {"Shield", "a \"Shield\" trigger needs the pickup as its grandparent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        eng::World w;
        w.beginBatch();
        makeBody(w, Body{});
        eng::GameObject* ninja = w.findByPath("/Ninja");
        ninja->addComponent<eng::Body>();
        ninja->addComponent<eng::BoxCollider>();
        eng::GameObject* stray = w.createObject("Stray");
        stray->setTag(c.tag);
        stray->addComponent<eng::BoxCollider>();
        w.endBatch();
        PlayerCollider::Instance->IsShilded = true;   // so that a roof gets as far as its hazard
        eng::LogCapture log;
        w.frame(1.0 / 60.0);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("/Stray: PlayerCollider: " + std::string(c.why)), std::string::npos)
            << log.lines()[0].text;
    }
}

}  // namespace
