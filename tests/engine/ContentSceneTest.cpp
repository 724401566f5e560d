// Scenes and templates from content files: every kind of field, references in both directions,
// template copies, and content errors a component finds once it exists.
#include "tests/engine/ContentTestFixture.h"

using namespace eng;
using content_test::inside;
using content_test::Needy;
using content_test::Probe;

namespace {

// The content here is a fixed folder that the tests only read. Members are destroyed in reverse
// order, so the library goes first, while the world and the prototypes built for it still stand.
class ContentSceneTest : public ::testing::Test {
protected:
    void SetUp() override { content_test::registerTestTypes(); }

    // Gives null when either the object or its Probe is missing. Callers dereference the result at
    // once, so the path must name an object that carries a Probe.
    Probe* probeOf(const std::string& path) {
        GameObject* o = world.findByPath(path);
        return o ? o->getComponent<Probe>() : nullptr;
    }

    World world;
    ContentLibrary library{content_test::kFixtures};
};

TEST_F(ContentSceneTest, EveryFieldKindReadsIntoItsComponent) {
    ASSERT_TRUE(library.buildScene(world, "Everything"));
    GameObject* obj = world.findByPath("/Probe");
    GameObject* later = world.findByPath("/Later");
    ASSERT_TRUE(obj && later);
    EXPECT_EQ(obj->tag(), "Player");
    EXPECT_TRUE(obj->survivesSceneLoad());
    EXPECT_EQ(obj->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 2, 1));
    // The scale above is still positive, so mirroring is kept apart from the scale and not as a
    // negative x.
    EXPECT_TRUE(obj->transform().mirroredX());
    EXPECT_FALSE(later->activeSelf());
    EXPECT_EQ(obj->contentFile(), "content/scenes/Everything.json");

    Probe* p = obj->getComponent<Probe>();
    Probe* lp = later->getComponent<Probe>();
    ASSERT_TRUE(p && lp);
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 4.5f);
    // The two escaped bytes are é in UTF-8; text must arrive with its bytes unchanged.
    EXPECT_EQ(p->label, "h\xc3\xa9llo");
    EXPECT_EQ(p->offset, Vec3(0.5f, -1, 0));
    // An alpha byte of 128 becomes 128 / 255, about 0.502.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->target.get(), world.findByPath("/Later/Child"));
    ASSERT_TRUE(p->spawn);
    EXPECT_TRUE(p->spawn->isPrototype());
    // A template field holds the prototype itself, and asking the library again for the same world
    // gives that same object, not a second build.
    EXPECT_EQ(p->spawn.get(), library.templateRef(world, "templates/part").get());
    EXPECT_EQ(p->peer.get(), lp);
    ASSERT_TRUE(p->sprite && p->font && p->clip && p->anim);
    // Equal pointers, not just equal content: the field and a later lookup share one loaded asset.
    EXPECT_EQ(p->sprite, library.sprite("world/crate"));
    EXPECT_EQ(p->font->family, "League Spartan");
    EXPECT_EQ(p->clip->name, "beep");
    EXPECT_EQ(p->anim->name, "pulse");

    EXPECT_EQ(p->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->points, (std::vector<Vec3>{{1, 2, 0}, {3, 4, 5}}));
    EXPECT_EQ(p->palette, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].get(), later);
    // An empty reference keeps its place in the list, so the size stays 2 and later entries would
    // not shift.
    EXPECT_FALSE(p->targets[1]);
    ASSERT_EQ(p->spawns.size(), 2u);
    EXPECT_EQ(p->spawns[1]->name(), "Holder");
    ASSERT_EQ(p->volumes.size(), 2u);
    EXPECT_EQ(p->volumes[0].get(), later->getComponent<BoxCollider>());
    EXPECT_EQ(p->volumes[1].get(), world.findByPath("/Later/Child")->getComponent<CircleCollider>());
    // The list holds references to the base type Collider; the check above shows that this entry
    // is the circle, which the cast relies on.
    EXPECT_FLOAT_EQ(static_cast<CircleCollider*>(p->volumes[1].get())->radius, 0.25f);
    ASSERT_EQ(p->clips.size(), 2u);
    EXPECT_EQ(p->clips[1]->name, "click");

    // Handlers call what they name, with their argument.
    EXPECT_TRUE(p->onTap.call());
    for (const Handler& h : p->handlers) EXPECT_TRUE(h.call());
    // A call is recorded by the component it reaches, not by the one holding the handler: two
    // arrive at /Later and one comes back to /Probe. onTap runs before the list, and the order of
    // the entries counts.
    EXPECT_EQ(lp->calls, (std::vector<std::string>{"Say hi", "Scale 2.000000"}));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(ContentSceneTest, ForwardReferencesAreInPlaceBeforeAnyCreationCallback) {
    // /Probe's target lies further down the file; /Watcher's inside a copy made before it.
    ASSERT_TRUE(library.buildScene(world, "Everything"));
    // Reading the flag after the load works because it was set during creation: had the target
    // been filled in later, the flag would have stayed false even though the reference looks right
    // by now.
    EXPECT_TRUE(probeOf("/Probe")->awakeSawTarget);

    // The first half calls the library directly; this half goes through install and the world's
    // own load, which must keep the same order.
    World other;
    library.install(other);
    ASSERT_TRUE(other.loadSceneNow("Copies"));
    EXPECT_TRUE(other.findByPath("/Watcher")->getComponent<Probe>()->awakeSawTarget);
}

TEST_F(ContentSceneTest, TemplateCopiesAreDeepWithReferencesIntoTheCopy) {
    ASSERT_TRUE(library.buildScene(world, "Copies"));
    // The prototype is fetched so that the checks below can tell a copy's own parts from the
    // template's.
    GameObject* proto = library.templateRef(world, "templates/part").get();
    ASSERT_TRUE(proto);
    for (const char* name : {"/Part0", "/Part1"}) {
        SCOPED_TRACE(name);
        GameObject* copy = world.findByPath(name);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->isPrototype());
        EXPECT_EQ(copy->tag(), "Level");
        Probe* root = copy->getComponent<Probe>();
        GameObject* body = copy->find("Body");
        ASSERT_TRUE(root && body);
        // References within the template are redirected to the matching object in each copy.
        // Copied as they stand, both parts would point at the prototype's Glow. The checks that
        // follow ask the same of components, handlers, lists and a reference from the body up to
        // the root.
        EXPECT_EQ(root->target.get(), copy->find("Body/Glow"));
        EXPECT_EQ(root->peer.get(), body->getComponent<Probe>());
        EXPECT_EQ(root->onTap.target.get(), body);
        ASSERT_EQ(root->targets.size(), 2u);
        EXPECT_EQ(root->targets[0].get(), copy);
        EXPECT_EQ(root->targets[1].get(), body);
        EXPECT_EQ(root->volumes[0].get(), body->getComponent<BoxCollider>());
        EXPECT_EQ(body->getComponent<Probe>()->target.get(), copy);
        EXPECT_FALSE(copy->find("Body/Glow")->activeSelf());
        EXPECT_FLOAT_EQ(body->getComponent<BoxCollider>()->size.y, 0.8f);
        // A copy remembers the template's file, not the Copies scene it stands in; errors raised
        // by its components name that file.
        EXPECT_EQ(copy->contentFile(), "content/templates/part.json");
    }
    // Overrides change the copy only; the rest of the template comes along.
    Probe* p0 = probeOf("/Part0");
    EXPECT_EQ(p0->label, "overridden");
    EXPECT_EQ(p0->count, 9);
    EXPECT_EQ(world.findByPath("/Part0")->transform().localPosition(), Vec3(0, 13.4f, 0));
    EXPECT_EQ(probeOf("/Part1")->label, "part");
    EXPECT_EQ(world.findByPath("/Part1")->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(proto->getComponent<Probe>()->label, "part");
    // Redirecting must write to the copies alone, so the prototype's target still lies in its own
    // tree.
    EXPECT_TRUE(inside(proto->getComponent<Probe>()->target.get(), proto));

    // A template inside a template, with a reference into the inner copy and an added child.
    GameObject* holder = world.findByPath("/Holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getComponent<Probe>()->target.get(), holder->find("Inner/Body/Glow"));
    // The prototype lies outside the tree being copied, so this reference is not redirected and
    // stays shared.
    EXPECT_EQ(holder->getComponent<Probe>()->spawn.get(), proto);
    EXPECT_EQ(probeOf("/Holder/Inner")->label, "inner");
    EXPECT_EQ(probeOf("/Holder/Inner")->target.get(), holder->find("Inner/Body/Glow"));
    EXPECT_EQ(holder->child(1)->name(), "Extra");

    // The scene reaches into copies too.
    EXPECT_EQ(probeOf("/Watcher")->target.get(), world.findByPath("/Part1/Body/Glow"));
    EXPECT_EQ(probeOf("/Watcher")->peer.get(), probeOf("/Part0/Body"));

    // Copying a copy at run time keeps pointing inside the new copy.
    GameObject* again = world.instantiate(world.findByPath("/Part0"));
    EXPECT_EQ(again->getComponent<Probe>()->target.get(), again->find("Body/Glow"));
    EXPECT_EQ(again->getComponent<Probe>()->label, "overridden");
}

TEST_F(ContentSceneTest, TemplatesAreBuiltOncePerWorld) {
    GameObject* first = library.templateRef(world, "templates/part").get();
    ASSERT_TRUE(first);
    EXPECT_EQ(library.templateRef(world, "templates/part").get(), first);
    EXPECT_TRUE(world.roots().empty());   // prototypes are no scene objects
    EXPECT_TRUE(world.allComponents().empty());
    {
        World next;   // becomes the current world while it lives
        TemplateRef there = library.templateRef(next, "templates/part");
        ASSERT_TRUE(there);
        // Each world gets a prototype of its own, and the two handles must differ so that one
        // world's reference cannot be mistaken for the other's.
        EXPECT_NE(there.handle(), TemplateRef(first).handle());
        EXPECT_EQ(next.resolve(there.handle()), there.get());
    }
    // Building for the second world, and then destroying that world, must not replace or drop the
    // prototype kept for the first.
    EXPECT_EQ(library.templateRef(world, "templates/part").get(), first);
}

TEST_F(ContentSceneTest, ScenesLoadThroughTheWorldFromTheBuildList) {
    ASSERT_TRUE(library.install(world));
    EXPECT_EQ(world.buildList(), (std::vector<std::string>{"Everything", "Copies"}));
    // The number is an index into the build list, so 1 is "Copies". The request is followed by a
    // frame before anything is checked, because the load happens there and not in the request.
    world.requestSceneLoad(1);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.activeScene(), "Copies");
    EXPECT_TRUE(world.findByPath("/Part0"));
    world.requestSceneLoad(0);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.activeScene(), "Everything");
    // /Part0 belongs to the scene just left, so its absence shows that the old scene was cleared
    // and not merely added to.
    EXPECT_FALSE(world.findByPath("/Part0"));
    EXPECT_FALSE(world.sceneLoadFailed());
}

TEST_F(ContentSceneTest, TheShippedEmptySceneLoads) {
    // This library reads the real content folder instead of the fixtures, so the build has to
    // define the macro with the source path.
    ContentLibrary shipped{std::filesystem::path(SKYVOLT_SOURCE_DIR) / "content"};
    ASSERT_TRUE(shipped.buildScene(world, "Empty"));
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->tag(), "MainCamera");
}

TEST_F(ContentSceneTest, AComponentsOwnCheckFailsTheLoadWithOneLine) {
    library.install(world);
    LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("Needy"));
    EXPECT_TRUE(world.sceneLoadFailed());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "content/scenes/Needy.json: /Sound: ContentNeedy.clips: needs at least 2 clips, has 1");

    // A copy made at run time names the template it came from.
    log.clear();
    // The count of one below covers this call and the copy together, so building the prototype
    // must not run the component's check itself.
    TemplateRef needy = library.templateRef(world, "templates/needy");
    ASSERT_TRUE(needy);
    world.instantiate(needy.get());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content/templates/needy.json: /Needy: ContentNeedy.clips: needs at least 2 clips, has 1");
}

TEST_F(ContentSceneTest, ALaterGoodLoadStillSucceedsAfterAFailedOne) {
    library.install(world);
    {
        LogCapture quiet;
        // The same world and library carry on after this failure, so any state it left behind
        // would show in the load that follows.
        EXPECT_FALSE(world.loadSceneNow("Needy"));
    }
    EXPECT_TRUE(world.loadSceneNow("Copies"));
}

}  // namespace
