// Sprites: drawn size, turn and mirroring from the world pose through the parents.
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

class RenderSpriteTest : public WorldTest {
protected:
    // 0.8 by 1.2 is the size in world units that the quads below are measured against.
    SpriteAsset ninja{"world/ninja_air", "ninja_air.svg", 0.8f, 1.2f, 216};
    GameObject* parent = nullptr;
    GameObject* body = nullptr;
    SpriteRenderer* sprite = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        parent = world.createObject("Player");
        body = world.createObject("Body", parent);
        sprite = body->addComponent<SpriteRenderer>();
        sprite->sprite = &ninja;
    }
};

TEST_F(RenderSpriteTest, MirroringComesFromTheWorldPoseAndFlipX) {
    struct Case {
        const char* what;
        Vec3 parentTurn;
        Vec3 bodyTurn;
        Vec3 bodyScale;
        bool flipX;
        bool mirrored;
        float rotation;
    };
    // A sprite is mirrored when its x axis points left in the world, and flipX inverts that: the
    // parent's half turn mirrors, and adding flipX undoes it. In the last row the mirroring also
    // reverses the sense of the child's turn, so 30 is seen as -30.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, false, 0},
        {"parent's half turn about y", {0, 180, 0}, {0, 0, 0}, {1, 1, 1}, false, true, 0},
        {"half turn and flipX cancel", {0, 180, 0}, {0, 0, 0}, {1, 1, 1}, true, false, 0},
        {"two half turns about y", {0, 180, 0}, {0, 180, 0}, {1, 1, 1}, false, false, 0},
        {"half turn about z only turns", {0, 0, 180}, {0, 0, 0}, {1, 1, 1}, false, false, 180},
        {"negative x scale", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, false, true, 0},
        {"mirrored parent, turned child", {0, 180, 0}, {0, 0, 30}, {1, 1, 1}, false, true, -30},
    };
    for (const Case& c : cases) {
        // The cases share one pair of objects, so each sets all four inputs and inherits nothing
        // from the case before.
        parent->transform().setLocalEulerAngles(c.parentTurn);
        body->transform().setLocalEulerAngles(c.bodyTurn);
        body->transform().setLocalScale(c.bodyScale);
        sprite->flipX = c.flipX;
        SpriteRenderer::Quad q = sprite->quad();
        EXPECT_EQ(q.mirrorX, c.mirrored) << c.what;
        // Angles a full circle apart are the same turn: -180 against an expected 180 differs by
        // -360, which remainder() folds to 0.
        float turn = std::remainder(q.rotation - c.rotation, 360.0f);
        EXPECT_NEAR(turn, 0, 1e-3f) << c.what << ": rotation " << q.rotation;
        // The size stays positive even at x scale -1, as mirroring is carried by mirrorX alone.
        EXPECT_NEAR(q.width, 0.8f, 1e-5f) << c.what;
        EXPECT_NEAR(q.height, 1.2f, 1e-5f) << c.what;
    }
}

TEST_F(RenderSpriteTest, SizeIsTheSpritesWorldSizeTimesTheWorldScale) {
    parent->transform().setLocalPosition({1.9f, 10, 0});
    parent->transform().setLocalScale({2, 2, 1});
    body->transform().setLocalPosition({0.5f, 0, 0});
    body->transform().setLocalScale({0.5f, 1.5f, 1});
    // Both scales multiply: the width is 0.8 * 2 * 0.5 = 0.8 and the height 1.2 * 2 * 1.5 = 3.6.
    // The parent's scale also stretches the child's offset, so the centre is at 1.9 + 2 * 0.5 =
    // 2.9.
    SpriteRenderer::Quad q = sprite->quad();
    EXPECT_NEAR(q.width, 0.8f, 1e-5f);
    EXPECT_NEAR(q.height, 3.6f, 1e-5f);
    EXPECT_NEAR(q.centre.x, 2.9f, 1e-5f);
    EXPECT_NEAR(q.centre.y, 10.0f, 1e-5f);
    // The mirrored ninja stands on the other side of its parent.
    parent->transform().setLocalEulerAngles({0, 180, 0});
    q = sprite->quad();
    // The scaled offset of 1 now points left: 1.9 - 1 = 0.9.
    EXPECT_NEAR(q.centre.x, 0.9f, 1e-5f);
    EXPECT_TRUE(q.mirrorX);
    EXPECT_NEAR(q.width, 0.8f, 1e-5f);
}

TEST_F(RenderSpriteTest, NoSpriteCoversNothingAndColourIsTheTint) {
    sprite->sprite = nullptr;
    EXPECT_EQ(sprite->quad().width, 0);
    EXPECT_EQ(sprite->quad().height, 0);
    // Written through the interface and read from the field, which shows that tint() refers to
    // color itself.
    Tintable& t = *sprite;
    t.tint().a = 0.25f;
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
}

}  // namespace
