// Script references against a small world: fields of each kind, chains through object and
// component references, lists, statics, the object steps, and references that point nowhere.
#include <gtest/gtest.h>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/RefResolver.h"

using headless::RefPath;
using headless::RefResolver;
using headless::ScriptValue;

namespace {

// A world of two objects, Root and its Child, is built anew for each test, and references written
// as script text are read and set against it. The helpers get(), getError() and set() first parse
// the text into a RefPath and then pass it to the resolver, so a test sees the value or the
// message a script would. Three outcomes are kept apart: a value, null for a reference that leads
// to nothing, and an error for a step that makes no sense where it stands. The probe components
// supply fields of many kinds, plus references that chain from one object to another.
class RefProbe : public eng::Component {
public:
    // Shared by all instances and outliving each test, so SetUp sets it back to 5.
    static inline int total = 0;
    bool on = true;
    int count = 3;
    float speed = 4.5f;
    std::string label = "hi";
    eng::Vec3 offset{1, 2.5f, 0};
    eng::Color tint{1, 0.5f, 0, 1};
    eng::ObjectRef target;
    // Refers to the probe's own type, so a chain can pass from one RefProbe to another or back to
    // itself.
    eng::Ref<RefProbe> partner;
    std::vector<int> scores{10, 20};
    std::vector<eng::ObjectRef> parts;
    const eng::SpriteAsset* sprite = nullptr;

    template <class B>
    static void reflect(B& t) {
        t.field("on", &RefProbe::on);
        t.field("count", &RefProbe::count);
        t.field("speed", &RefProbe::speed);
        t.field("label", &RefProbe::label);
        t.field("offset", &RefProbe::offset);
        t.field("tint", &RefProbe::tint);
        t.field("target", &RefProbe::target);
        t.field("partner", &RefProbe::partner);
        t.field("scores", &RefProbe::scores);
        t.field("parts", &RefProbe::parts);
        t.field("sprite", &RefProbe::sprite);
        // reflect() is a member, so it may name the private field; scripts read and set it like
        // the others.
        t.privateField("hidden", &RefProbe::hidden_);
        t.staticField("total", &RefProbe::total);
    }

private:
    int hidden_ = 42;
};

// Carries a field that RefProbe lacks and sits only on Child, so reading level proves that the
// right object and component were reached.
class OtherProbe : public eng::Component {
public:
    int level = 1;
    template <class B>
    static void reflect(B& t) {
        t.field("level", &OtherProbe::level);
    }
};

class RefResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        eng::TypeRegistry::instance().registerType<RefProbe>("RefProbe");
        eng::TypeRegistry::instance().registerType<OtherProbe>("OtherProbe");
        // The world is a member and so new for each test, but this static is not.
        RefProbe::total = 5;
        root = world.createObject("Root");
        child = world.createObject("Child", root);
        // Positions are local: with Root at (1, 1, 0), Child ends up at (3, 4, 0) in the world,
        // which is what the x and y steps report.
        child->transform().setLocalPosition({2, 3, 0});
        root->transform().setLocalPosition({1, 1, 0});
        // Root's probe is added before Child's, and that order decides which one a bare "RefProbe"
        // means while both are active.
        probe = root->addComponent<RefProbe>();
        other = child->addComponent<OtherProbe>();
        second = child->addComponent<RefProbe>();
        // Differs from the default 3, so a count read through a reference shows which probe
        // answered.
        second->count = 9;
        probe->target = child;
        probe->partner = second;
        // The empty second entry serves the tests of a list element that refers to nothing.
        probe->parts = {child, nullptr};
    }

    // A reference that leads to nothing still counts as resolved: the resolver returns true with a
    // null value, so null results pass through here without a failure.
    ScriptValue get(const std::string& text) {
        std::string error;
        auto ref = RefPath::parse(text, error);
        EXPECT_TRUE(ref) << text << ": " << error;
        ScriptValue v;
        if (ref) {
            EXPECT_TRUE(resolver.get(*ref, v, error)) << text << ": " << error;
        }
        return v;
    }
    // The text must parse, so that the error returned comes from resolving it and not from its
    // syntax.
    std::string getError(const std::string& text) {
        std::string error;
        auto ref = RefPath::parse(text, error);
        EXPECT_TRUE(ref) << text << ": " << error;
        ScriptValue v;
        EXPECT_FALSE(ref && resolver.get(*ref, v, error)) << text << " resolved to " << v.toText();
        return error;
    }
    // Returns an empty string only on success; a refusal that gave no message becomes "failed", so
    // callers can compare with "".
    std::string set(const std::string& text, const std::string& value) {
        std::string error;
        auto ref = RefPath::parse(text, error);
        EXPECT_TRUE(ref) << text << ": " << error;
        if (ref && resolver.set(*ref, value, error)) return "";
        return error.empty() ? "failed" : error;
    }

    eng::World world;
    // Declared after world because it is built from it: members are constructed in this order and
    // destroyed in reverse.
    RefResolver resolver{world};
    eng::GameObject* root = nullptr;
    eng::GameObject* child = nullptr;
    RefProbe* probe = nullptr;
    RefProbe* second = nullptr;
    OtherProbe* other = nullptr;
};

TEST_F(RefResolverTest, ReadsFieldsOfEachKind) {
    // List positions count from 0, so scores.1 is the second entry, 20. The enabled step is not
    // among the fields the probe registers; every component answers it.
    const std::pair<const char*, const char*> cases[] = {
        {"RefProbe.on", "true"},
        {"RefProbe.count", "3"},
        {"RefProbe.speed", "4.5"},
        {"RefProbe.label", "hi"},
        {"RefProbe.offset", "(1, 2.5, 0)"},
        {"RefProbe.offset.y", "2.5"},
        {"RefProbe.tint.g", "0.5"},
        {"RefProbe.target", "/Root/Child"},
        {"RefProbe.partner", "/Root/Child:RefProbe"},
        {"RefProbe.scores", "[10, 20]"},
        {"RefProbe.scores.count", "2"},
        {"RefProbe.scores.1", "20"},
        {"RefProbe.sprite", "null"},
        {"RefProbe.hidden", "42"},
        {"RefProbe.total", "5"},
        {"RefProbe.enabled", "true"},
    };
    for (const auto& [ref, want] : cases) EXPECT_EQ(get(ref).toText(), want) << ref;
    // The text "3" could be a number or a string, so the kind is checked separately.
    EXPECT_EQ(get("RefProbe.count").kind(), ScriptValue::Kind::Number);
    EXPECT_EQ(get("RefProbe.on").kind(), ScriptValue::Kind::Bool);
}

TEST_F(RefResolverTest, FollowsChainsThroughReferences) {
    // Child holds OtherProbe and a RefProbe, so target.level and target.count are answered by
    // different components of the same object.
    const std::pair<const char*, const char*> cases[] = {
        {"RefProbe.target.level", "1"},          // object: a field of its components, in order
        {"RefProbe.target.count", "9"},
        {"RefProbe.partner.count", "9"},         // component: its own fields
        {"RefProbe.partner.name", "Child"},      // ... then its object's steps
        {"RefProbe.partner.x", "3"},             // world position through the parent
        {"RefProbe.target.y", "4"},
        {"RefProbe.parts.0.level", "1"},
        {"RefProbe.parts.0.childCount", "0"},
        {"/Root.childCount", "1"},
        {"/Root/Child.level", "1"},
        {"/Root/Child.name", "Child"},
        {"/Root/Child:RefProbe.count", "9"},     // a path may pick a component of its object
        {"/Root/Child:OtherProbe.level", "1"},
        {"/Root/Child:RefProbe", "/Root/Child:RefProbe"},
        {"/Root/Child:RefProbe.enabled", "true"},
        {"RefProbe.x", "1"},                     // a component head answers object steps
        {"RefProbe.active", "true"},
    };
    for (const auto& [ref, want] : cases) EXPECT_EQ(get(ref).toText(), want) << ref;
}

TEST_F(RefResolverTest, WhatPointsNowhereIsNull) {
    probe->target = nullptr;
    world.destroy(second);
    world.frame(1.0 / 60);   // the removal lands at the end of the frame
    // Once a step yields null the rest of the chain is not examined, so even .anything.at.all
    // gives null and no error. An index past the end, such as scores.2 in a list of two, is null
    // as well.
    for (const char* ref : {"RefProbe.target", "RefProbe.target.level", "RefProbe.target.anything.at.all",
                            "RefProbe.partner.count", "RefProbe.parts.1.name", "RefProbe.parts.7",
                            "RefProbe.scores.2", "/Root/Nobody.name", "/Nobody", "/Nobody:RefProbe.count", "pref.Missing"})
        EXPECT_TRUE(get(ref).isNull()) << ref;
    // With no live component of a type, its instance fields are null but statics still read.
    world.destroy(root);
    world.frame(1.0 / 60);
    EXPECT_TRUE(get("RefProbe.count").isNull());
    EXPECT_EQ(get("RefProbe.total").toText(), "5");
}

TEST_F(RefResolverTest, FirstLiveComponentPrefersActiveObjects) {
    // Child is inactive through its parent although its own flag stays on, which leaves no active
    // probe to prefer.
    root->setActive(false);
    EXPECT_EQ(get("RefProbe.count").toText(), "3");    // the child is inactive too: the first of all
    // Without its parent Child counts as active again, so its probe with count 9 is chosen over
    // Root's.
    child->setParent(nullptr);
    EXPECT_EQ(get("RefProbe.count").toText(), "9");    // now active: it wins over the earlier one
    // A path still finds an inactive object; only the choice made for a bare type name prefers
    // active ones.
    EXPECT_EQ(get("/Root.active").toText(), "false");
    EXPECT_EQ(get("/Root.activeSelf").toText(), "false");
}

TEST_F(RefResolverTest, StepsThatNameNothingAreErrors) {
    // Here the chain has reached something live that lacks the named step, so the answer is an
    // error where a null reference would have given null.
    EXPECT_NE(getError("RefProbe.target.nothing").find("/Root/Child has no component with a field \"nothing\""),
              std::string::npos);
    EXPECT_NE(getError("RefProbe.partner.nothing").find("RefProbe has no field \"nothing\""), std::string::npos);
    EXPECT_NE(getError("/Root:OtherProbe.level").find("/Root has no OtherProbe"), std::string::npos);
    EXPECT_NE(getError("RefProbe.scores.first").find("is a list"), std::string::npos);
    EXPECT_NE(getError("RefProbe.offset.w").find("RefProbe.offset is a vector: .x, .y or .z, not .w"), std::string::npos);
    EXPECT_NE(getError("RefProbe.tint.x").find("RefProbe.tint is a colour: .r, .g, .b or .a, not .x"), std::string::npos);
    EXPECT_NE(getError("RefProbe.count.x").find("is a int and has no .x"), std::string::npos);
}

TEST_F(RefResolverTest, SetsFieldsAndRefusesBadValuesWithoutChangingThem) {
    // The values build on one another: partner is cleared and then pointed at the probe's own
    // component, so the later partner.offset.y changes the same offset that "3 4" set, leaving (3,
    // -1, 0).
    EXPECT_EQ(set("RefProbe.count", "12"), "");
    EXPECT_EQ(set("RefProbe.speed", "0.25"), "");
    EXPECT_EQ(set("RefProbe.on", "false"), "");
    EXPECT_EQ(set("RefProbe.label", "two words"), "");
    EXPECT_EQ(set("RefProbe.offset", "3 4"), "");
    EXPECT_EQ(set("RefProbe.tint", "#ff000080"), "");
    EXPECT_EQ(set("RefProbe.scores.0", "11"), "");
    EXPECT_EQ(set("RefProbe.total", "6"), "");
    EXPECT_EQ(set("RefProbe.hidden", "1"), "");
    EXPECT_EQ(set("RefProbe.target", "/Root"), "");
    EXPECT_EQ(set("RefProbe.partner", "null"), "");
    EXPECT_EQ(set("RefProbe.partner", "/Root:RefProbe"), "");
    EXPECT_EQ(set("RefProbe.partner.offset.y", "-1"), "");
    EXPECT_EQ(probe->count, 12);
    EXPECT_EQ(probe->speed, 0.25f);
    EXPECT_FALSE(probe->on);
    EXPECT_EQ(probe->label, "two words");
    EXPECT_EQ(probe->offset, (eng::Vec3{3, -1, 0}));   // "3 4", then y through partner (now itself)
    // The last pair of digits in #ff000080 is alpha: hex 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(probe->tint.a, 128 / 255.0f);
    EXPECT_EQ(probe->scores[0], 11);
    EXPECT_EQ(RefProbe::total, 6);
    EXPECT_EQ(get("RefProbe.hidden").toText(), "1");
    EXPECT_EQ(probe->target.get(), root);
    EXPECT_EQ(probe->partner.get(), probe);

    // Each entry holds a reference, a refused value and part of the message. Reading through the
    // empty parts.1 gives null, but setting through it is an error, as there is nothing to change.
    // The value 3e38 still fits in a float, so the time scale's own limit is what refuses it.
    const std::tuple<const char*, const char*, const char*> bad[] = {
        {"RefProbe.count", "12abc", "expected a whole number"},
        {"RefProbe.count", "1.5", "expected a whole number"},
        {"RefProbe.speed", "fast", "expected a number"},
        {"RefProbe.on", "yes", "expected true or false"},
        {"RefProbe.offset", "1", "expected a vector"},
        {"RefProbe.tint", "#ggg000", "expected a colour"},
        {"RefProbe.tint", "x123456", "expected a colour"},   // a hex colour starts with '#'
        {"RefProbe.tint", "0.5 0.5", "expected a colour"},
        {"RefProbe.target", "/Nowhere", "no object at \"/Nowhere\""},
        {"RefProbe.partner", "/Root/Child:OtherProbe", "is not a RefProbe"},
        {"RefProbe.scores", "1", "one at a time"},
        {"RefProbe.scores.count", "1", "read-only"},
        {"RefProbe.sprite", "world/ninja_air", "cannot be set"},
        {"RefProbe.parts.1.name", "x", "points nowhere"},
        {"/Root.childCount", "3", "read-only"},
        {"/Root.name", "A/B", "a name is a non-empty text without \"/\""},   // a path could not find it
        {"/Root.name", "", "a name is a non-empty text"},
        {"scene", "2.Home", "use the load command"},
        {"time.scale", "-1", "cannot be negative"},
        {"time.scale", "3e38", "the time scale is at most 1000000000"},   // past it the clock stops counting delays
        {"time.fixedDelta", "0", "longer than 0"},
    };
    for (const auto& [ref, value, why] : bad) {
        // Taken anew for each entry, so a half-parsed "12abc" that stored 12 or any other stray
        // change would be caught.
        int countBefore = probe->count;
        std::string error = set(ref, value);
        EXPECT_NE(error.find(why), std::string::npos) << ref << " " << value << "\n  got: " << error;
        EXPECT_EQ(probe->count, countBefore);
    }
    // Refusing a component of the wrong type must leave the old reference in place, not clear it.
    EXPECT_EQ(probe->partner.get(), probe);
}

TEST_F(RefResolverTest, ObjectStepsTimeAndPrefs) {
    // Sets the world position: with Root at x = 1, a world x of 10 makes the local x 9.
    EXPECT_EQ(set("/Root/Child.x", "10"), "");
    EXPECT_FLOAT_EQ(child->transform().position().x, 10);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 9);
    EXPECT_EQ(set("/Root/Child.active", "false"), "");
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(set("RefProbe.enabled", "false"), "");
    EXPECT_FALSE(probe->enabled());

    EXPECT_EQ(set("time.scale", "0.5"), "");
    EXPECT_EQ(get("time.scale").toText(), "0.5");
    // These are the shortest digits that identify the float nearest 1/60; a double would print a
    // longer number.
    EXPECT_EQ(get("time.fixedDelta").toJson().dump(), "0.016666668");

    world.prefs().setInt("HighScore", 12);
    world.prefs().setString("CurrentSelectedBG", "1");
    // A stored 0 must read as 0, distinct from a missing key, which reads as null.
    world.prefs().setInt("Zero", 0);
    EXPECT_EQ(get("pref.HighScore").kind(), ScriptValue::Kind::Number);
    EXPECT_EQ(get("pref.HighScore").toText(), "12");
    EXPECT_EQ(get("pref.Zero").toText(), "0");
    EXPECT_EQ(get("pref.CurrentSelectedBG").kind(), ScriptValue::Kind::Text);
    // For a new key the value decides the type: 30 is stored as a whole number, Ann as text.
    EXPECT_EQ(set("pref.Coins", "30"), "");
    EXPECT_EQ(world.prefs().getInt("Coins"), 30);
    EXPECT_EQ(set("pref.Name", "Ann"), "");
    EXPECT_EQ(world.prefs().getString("Name"), "Ann");

    world.frame(1.0 / 60);
    EXPECT_EQ(get("frame").toText(), "1");
    // The world was built by hand and no scene was loaded, so there is no name to report.
    EXPECT_TRUE(get("scene").isNull());
}

TEST_F(RefResolverTest, WidgetStepsReadAndWriteTheLabelImageAndButton) {
    // One object carries all three widgets, so each step has to pick out its own component.
    eng::GameObject* score = world.createObject("Score", root);
    score->addComponent<eng::Text>()->text = "12";
    auto* bar = score->addComponent<eng::Image>();
    bar->setFillAmount(0.25f);
    auto* button = score->addComponent<eng::Button>();
    button->interactable = false;
    EXPECT_EQ(get("/Root/Score.text").toText(), "12");
    EXPECT_EQ(get("/Root/Score.fill").toText(), "0.25");
    EXPECT_EQ(get("/Root/Score.interactable").toText(), "false");
    // Reading a widget step from an object without that widget gives null, whereas setting it, at
    // the end of this test, is an error.
    EXPECT_TRUE(get("/Root/Child.text").isNull());   // no label there
    EXPECT_TRUE(get("/Root/Child.fill").isNull());

    EXPECT_EQ(set("/Root/Score.text", "NEW\nBEST"), "");
    // Too large a fill is accepted and brought down to 1, not refused as the bad values of other
    // fields are.
    EXPECT_EQ(set("/Root/Score.fill", "1.5"), "");   // a fill stays within 0..1
    EXPECT_EQ(set("/Root/Score.interactable", "true"), "");
    EXPECT_EQ(score->getComponent<eng::Text>()->text, "NEW\nBEST");
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(button->interactable);
    EXPECT_NE(set("/Root/Child.text", "x").find("/Root/Child has no Text"), std::string::npos);
}

}  // namespace
