// The camera: world <-> canvas conversions and which camera is the main one.
#include "engine/render/Camera.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

class RenderCameraTest : public WorldTest {
protected:
    Camera* makeCamera(const std::string& name, const std::string& tag = Camera::kMainCameraTag,
                       GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setTag(tag);
        return o->addComponent<Camera>();
    }
};

TEST_F(RenderCameraTest, DefaultViewShowsFiveUnitsAcrossAndAboutNineUp) {
    Camera* cam = makeCamera("Main Camera");
    EXPECT_NEAR(cam->visibleWidth(), 5.0f, 0.001f);
    EXPECT_NEAR(cam->visibleHeight(), 8.889f, 0.001f);
    // The shaft's walls at x = +-1.9 fall inside the screen's edges at +-540.
    EXPECT_NEAR(cam->worldToCanvas({1.9f, 0, 0}).x, 410.4f, 0.1f);
    EXPECT_NEAR(cam->worldToCanvas({2.5f, 4.444f, 0}).x, 540.0f, 0.1f);
    EXPECT_NEAR(cam->worldToCanvas({2.5f, 1920.0f / 432.0f, 0}).y, 960.0f, 0.01f);   // 216 canvas units a world unit
}

TEST_F(RenderCameraTest, ConversionsFollowTheCameraAndRoundTrip) {
    Camera* cam = makeCamera("Main Camera");
    struct Case {
        Vec3 camPos;
        float zTurn;
        float size;
        Vec3 world;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0, 4.444f, {0, 0, 0}, {0, 0}},
        {{0, 1.2f, -10}, 0, 4.444f, {0, 1.2f, 0}, {0, 0}},             // the point the camera looks at is the centre
        {{3, 100, -10}, 0, 2.0f, {4, 99, 0}, {480, -480}},             // 480 canvas units a unit at size 2
        {{0, 0, -10}, 0, 4.444f, {1, 2, 5}, {216.02f, 432.04f}},       // depth does not matter
        {{0, 0, -10}, 90, 1.0f, {0, 1, 0}, {960, 0}},                  // a turned camera turns the view
    };
    for (const Case& c : cases) {
        cam->transform().setPosition(c.camPos);
        cam->transform().setLocalEulerAngles({0, 0, c.zTurn});
        cam->orthographicSize = c.size;
        Vec2 got = cam->worldToCanvas(c.world);
        EXPECT_NEAR(got.x, c.canvas.x, 0.05f) << "world " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(got.y, c.canvas.y, 0.05f) << "world " << c.world.x << "," << c.world.y;
        Vec3 back = cam->canvasToWorld(got, c.world.z);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_FLOAT_EQ(back.z, c.world.z);
    }
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* untagged = makeCamera("Other", "Untagged");
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* first = makeCamera("First");
    Camera* second = makeCamera("Second");
    EXPECT_EQ(Camera::main(world), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(world), second);
    first->setEnabled(true);
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world), second);
    world.destroy(&second->gameObject());
    EXPECT_EQ(Camera::main(world), nullptr);   // removed at once for look-ups, freed at the frame's end
    frames(1);
    EXPECT_EQ(Camera::main(world), nullptr);
    first->gameObject().setActive(true);
    EXPECT_EQ(Camera::main(world), first);
    // The answer is kept between changes, so each kind of change must be seen.
    first->gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(world), nullptr);
    untagged->gameObject().setTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(world), untagged);
    GameObject* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    untagged->gameObject().setParent(hidden);
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject* later = world.createObject("Later");
    later->setTag(Camera::kMainCameraTag);
    Camera* added = later->addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), added);
    hidden->setActive(true);
    EXPECT_EQ(Camera::main(world), untagged);   // made before the later one
}

TEST_F(RenderCameraTest, ACameraBuiltWithItsSceneIsMainBeforeItsCallbacksRun) {
    // A scene component that applies its theme from its own creation callback may come before
    // the camera in the scene.
    world.beginBatch();
    Camera* cam = makeCamera("Main Camera");
    EXPECT_EQ(Camera::main(world), cam);
    world.endBatch();
    EXPECT_EQ(Camera::main(world), cam);
    // A template's camera is not in the scene.
    GameObject* proto = world.createPrototype("Cam");
    proto->setTag(Camera::kMainCameraTag);
    proto->addComponent<Camera>();
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(RenderCameraTest, AnotherWorldsCameraIsNotThisWorldsMain) {
    Camera* mine = makeCamera("Mine");
    {
        World other;
        GameObject* o = other.createObject("Theirs");
        o->setTag(Camera::kMainCameraTag);
        Camera* theirs = o->addComponent<Camera>();
        EXPECT_EQ(Camera::main(other), theirs);
        EXPECT_EQ(Camera::main(world), mine);
    }
    EXPECT_EQ(Camera::main(world), mine);   // the other world's camera left with it
}

TEST_F(RenderCameraTest, SizeOfZeroIsReportedAndConversionsStayFinite) {
    LogCapture log;
    GameObject* o = world.createObject("Cam");
    o->setActive(false);
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = 0;
    o->setActive(true);
    EXPECT_TRUE(log.contains("Camera on /Cam: orthographicSize must be above 0"));
    Vec2 p = cam->worldToCanvas({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
