/*
 * Flattens the object tree under a canvas into a list of widgets in draw order, each with the clip
 * in force at its place, and finds the canvases above an object. Drawing order is the order of a
 * depth-first walk, so reading the list backwards gives the topmost widget first.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Widget.h"

namespace eng {

void Canvas::awake() {
    if (!overlay) reportContentError(*this, "overlay", "only screen-space overlay canvases exist; set it to true");
}

void Canvas::collect(std::vector<Item>& out) const {
    if (!isActiveAndEnabled()) return;
    collectFrom(gameObject(), out, nullptr);
}

void Canvas::collectFrom(const GameObject& obj, std::vector<Item>& out, const CanvasRect* clip) const {
    if (!obj.activeSelf()) return;
    if (&obj != &gameObject() && obj.getComponent<Canvas>()) return;   // drawn as a canvas of its own
    CanvasRect childClip;
    const CanvasRect* below = clip;
    for (const auto& c : obj.components()) {
        auto* w = componentAs<Widget>(c.get());
        if (!w || !w->enabled() || w->removed()) continue;
        // The list itself gets the clip from above; its own rectangle applies from its children
        // down.
        out.push_back({w, clip ? *clip : CanvasRect{}, clip != nullptr});
        if (auto* list = componentAs<PagedList>(w)) {
            // Nested lists narrow the clip: x from -540 to 540 met with 0 to 800 leaves 0 to 540.
            // childClip must outlive the loop over the children, which hold a pointer to it.
            childClip = clip ? clip->intersect(list->canvasRect()) : list->canvasRect();
            below = &childClip;
        }
    }
    for (const GameObject* ch : obj.children()) collectFrom(*ch, out, below);
}

Canvas* Canvas::of(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::rootOf(const GameObject& obj) {
    Canvas* root = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) root = c;
    return root;
}

Affine Canvas::poseInCanvas(const GameObject& obj) { return poseInCanvas(obj, rootOf(obj)); }

Affine Canvas::poseInCanvas(const GameObject& obj, const Canvas* root) {
    Affine pose = obj.transform().localToWorld();
    if (root) pose = root->transform().worldToLocal() * pose;
    return pose;
}

}  // namespace eng
