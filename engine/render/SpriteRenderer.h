#pragma once
// A sprite drawn in the world at its own world size (SpriteAsset width and height) times the
// object's world scale, centred on the object, turned with it about z and tinted by `color`.
// It comes out mirrored when the world pose mirrors it (a half turn about y, as the ninja does to
// face the other wall) or `flipX` is set, but not both. Lower `sortingOrder` draws first; equal
// orders draw in hierarchy order.
#include "engine/anim/Tintable.h"
#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/render/DrawPlacement.h"
#include "engine/scene/Component.h"

namespace eng {

class SpriteRenderer : public Component, public Tintable {
public:
    const SpriteAsset* sprite = nullptr;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // Where the picture's centre sits in the object's own space, so a figure drawn against a wall
    // can stand off the object's point (it turns and mirrors with the object).
    Vec3 offset;

    Color& tint() override { return color; }

    // Everything drawing needs, from the current world pose.
    struct Quad {
        Vec3 centre;          // world
        float width = 0;      // world units, after the pose's scale
        float height = 0;
        float rotation = 0;   // degrees, counter-clockwise about z
        bool mirrorX = false;
        bool mirrorY = false;
    };
    // The quad the sprite covers now; width and height are 0 without a sprite.
    Quad quad() const;
    bool drawnMirroredX() const { return quad().mirrorX; }

    template <class B>
    static void reflect(B& t) {
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
        t.field("sortingOrder", &SpriteRenderer::sortingOrder, FieldRange::sortingOrder());
        t.field("flipX", &SpriteRenderer::flipX);
        t.field("flipY", &SpriteRenderer::flipY);
        t.field("offset", &SpriteRenderer::offset, FieldRange::coordinate());
    }
};

}  // namespace eng
