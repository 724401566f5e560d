/*
 * Works out a sprite's placement from the object's world pose afresh at each call, keeping nothing
 * between calls.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace eng {

SpriteRenderer::Quad SpriteRenderer::quad() const {
    Affine m = transform().localToWorld();
    DrawPlacement p = DrawPlacement::of(m);
    Quad q;
    // The offset passes through the whole pose, so the object's scale stretches it too.
    q.centre = m.apply(offset);
    q.rotation = p.rotation;
    q.mirrorX = p.mirrored != flipX;
    q.mirrorY = flipY;
    if (sprite) {
        q.width = sprite->width * p.scaleX;
        q.height = sprite->height * p.scaleY;
    }
    return q;
}

}  // namespace eng
