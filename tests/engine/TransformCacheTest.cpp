// Kept world poses: after any change above or below, a transform reads exactly (bit for bit) what
// walking the chain of parents afresh gives, whichever of its answers was read before the change.
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

// The world pose computed from scratch, as the chain of parents defines it: root first.
Affine FreshPose(const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = &o; p; p = p->parent()) chain.push_back(p);
    Affine m;
    bool first = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        Affine local = Affine::compose(t.localPosition(), t.localRotation(), t.localScale());
        m = first ? local : m * local;
        first = false;
    }
    return m;
}

Quat FreshRotation(const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = &o; p; p = p->parent()) chain.push_back(p);
    Quat q = chain.back()->transform().localRotation();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) q = q * (*it)->transform().localRotation();
    return q;
}

bool SameBits(const Affine& a, const Affine& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// root > mid > leaf, and a second root to move things under; all off the identity pose.
struct Tree {
    World world;
    GameObject* root = world.createObject("Root");
    GameObject* mid = world.createObject("Mid", root);
    GameObject* leaf = world.createObject("Leaf", mid);
    GameObject* other = world.createObject("Other");

    Tree() {
        root->transform().setLocalPosition({1, 2, 0});
        root->transform().setLocalEulerAngles({0, 0, 30});
        mid->transform().setLocalPosition({0.5f, -1, 0});
        mid->transform().setLocalScale({2, 1.5f, 1});
        leaf->transform().setLocalPosition({0.25f, 0.75f, 0});
        leaf->transform().setLocalEulerAngles({0, 180, 10});
        other->transform().setLocalPosition({-3, 7, 0});
        other->transform().setLocalEulerAngles({0, 0, -45});
    }
    std::vector<GameObject*> all() const { return {root, mid, leaf, other}; }
    void expectFresh(const std::string& after) const {
        for (GameObject* o : all()) {
            EXPECT_TRUE(SameBits(o->transform().localToWorld(), FreshPose(*o))) << o->name() << " after " << after;
            EXPECT_TRUE(SameBits(o->transform().rotation(), FreshRotation(*o))) << o->name() << " after " << after;
            EXPECT_EQ(o->transform().mirroredX(), FreshPose(*o).applyVector({1, 0, 0}).x < 0) << o->name();
        }
    }
};

TEST(TransformCache, EveryChangeAboveOrBelowIsSeenWhateverWasReadBefore) {
    struct Change {
        const char* name;
        std::function<void(Tree&)> apply;
    };
    const std::vector<Change> changes = {
        {"root moved", [](auto& t) { t.root->transform().setLocalPosition({4, -2, 0}); }},
        {"root turned", [](auto& t) { t.root->transform().setLocalEulerAngles({0, 180, 0}); }},
        {"root scaled", [](auto& t) { t.root->transform().setLocalScale({-1, 3, 1}); }},
        {"mid translated", [](auto& t) { t.mid->transform().translate({1, 1, 0}); }},
        {"mid rotated", [](auto& t) { t.mid->transform().rotate({0, 0, 15}); }},
        {"leaf placed in the world", [](auto& t) { t.leaf->transform().setPosition({9, 9, 0}); }},
        {"leaf turned in the world", [](auto& t) { t.leaf->transform().setRotation(Quat::euler(0, 0, 90)); }},
        {"mid moved under other, pose kept", [](auto& t) { t.mid->setParent(t.other, true); }},
        {"mid moved under other, pose not kept", [](auto& t) { t.mid->setParent(t.other, false); }},
        {"leaf made a root", [](auto& t) { t.leaf->setParent(nullptr, true); }},
        {"other moved under leaf", [](auto& t) { t.other->setParent(t.leaf, false); }},
    };
    // Which answers were read before the change decides which kept values are already there.
    const std::vector<std::pair<const char*, std::function<void(GameObject*)>>> reads = {
        {"nothing", [](GameObject*) {}},
        {"positions", [](GameObject* o) { (void)o->transform().position(); }},
        {"rotations", [](GameObject* o) { (void)o->transform().rotation(); }},
        {"both", [](GameObject* o) { (void)o->transform().rotation(), (void)o->transform().position(); }},
    };
    for (const auto& [readName, read] : reads)
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + ", having read " + readName);
            Tree t;
            for (GameObject* o : t.all()) read(o);
            c.apply(t);
            t.expectFresh(c.name);
            // and a second change on top of the first, with everything read in between
            t.root->transform().setLocalPosition({0.5f, 0.5f, 0});
            t.expectFresh("a second change");
        }
}

TEST(TransformCache, SettingTheSameValueOrTheSameAnglesAgainGivesWhatAFreshConversionGives) {
    Tree t;
    GameObject* root = t.root;
    GameObject* mid = t.mid;
    GameObject* leaf = t.leaf;
    // The same angles asked again, between other rotations, still give Quat::euler's answer.
    leaf->transform().setLocalEulerAngles({0, 180, 0});
    leaf->transform().setLocalRotation(Quat::euler(0, 0, 45));
    leaf->transform().setLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(SameBits(leaf->transform().localRotation(), Quat::euler(0, 180, 0)));
    // A turn by the same step, again and again, is the product of fresh conversions.
    Quat expected = mid->transform().localRotation();
    for (int i = 0; i < 5; ++i) {
        mid->transform().rotate({0, 0, 7.5f});
        expected = (expected * Quat::euler(0, 0, 7.5f)).normalized();
    }
    EXPECT_TRUE(SameBits(mid->transform().localRotation(), expected));
    t.expectFresh("repeated turns");
    // -0 and +0 compare equal but are different values: the new one is kept and seen.
    root->transform().setLocalPosition({0, 1, 0});
    (void)leaf->transform().position();
    root->transform().setLocalPosition({-0.0f, 1, 0});
    EXPECT_TRUE(std::signbit(root->transform().localPosition().x));
    t.expectFresh("a signed zero");
    // Angles read back are the conversion of the rotation as it is now, however often asked.
    const Vec3 first = leaf->transform().localEulerAngles();
    const Vec3 again = leaf->transform().localEulerAngles();
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
    for (const Quat& q : {Quat::euler(10, 20, 30), Quat::euler(0, 180, 0), Quat::euler(10, 20, 30)}) {
        leaf->transform().setLocalRotation(q);
        const Vec3 read = leaf->transform().localEulerAngles();
        const Vec3 fresh = q.eulerAngles();
        EXPECT_EQ(std::memcmp(&read, &fresh, sizeof read), 0);
    }
}

// Marking stops at a transform whose children are all marked already; whatever reads one of them
// (or one further down) in between, a second mark above still reaches them.
TEST(TransformCache, AMarkAgainAfterAReadBelowReachesEveryChild) {
    const std::vector<std::pair<const char*, std::function<void(Tree&)>>> between = {
        {"nothing", [](Tree&) {}},
        {"the child's position", [](Tree& t) { (void)t.mid->transform().position(); }},
        {"the child's rotation", [](Tree& t) { (void)t.mid->transform().rotation(); }},
        {"the grandchild's position", [](Tree& t) { (void)t.leaf->transform().position(); }},
        {"the grandchild's rotation", [](Tree& t) { (void)t.leaf->transform().rotation(); }},
        {"a child moved in, and read", [](Tree& t) {
             t.other->setParent(t.root, true);
             (void)t.other->transform().position();
         }},
        {"a new child, read", [](Tree& t) {
             GameObject* fresh = t.world.createObject("Fresh", t.root);
             (void)fresh->transform().position();
         }},
    };
    for (const auto& [name, read] : between) {
        SCOPED_TRACE(name);
        Tree t;
        t.expectFresh("the start");
        t.root->transform().rotate({0, 0, 5});
        read(t);
        t.root->transform().rotate({0, 0, 5});
        t.expectFresh("two turns");
        for (GameObject* child : t.root->children())
            EXPECT_TRUE(SameBits(child->transform().localToWorld(), FreshPose(*child))) << child->name();
    }
}

}  // namespace
