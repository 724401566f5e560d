/*
 * Chooses a check by the component on the template's root and returns the first thing found wrong
 * as a message, or an empty text when all is well. The checks for each hazard are built from small
 * helpers that return text in the same way, so a caller passes on whatever is not empty.
 * ObstacleGenerator::awake reports the result against its own lists.
 */
#include "game/hazards/HazardLayout.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/RoofController.h"
#include "game/hazards/RunningNinja.h"
#include "game/hazards/ShildController.h"
#include "game/hazards/SpikeNinja.h"
#include "game/hazards/SquirrelController.h"

namespace {

// Walks up from the object and puts each name in front, leaving out the root's: a piece P under
// SpikeParent gives "/SpikeParent/P", and the root itself gives "/".
std::string at(const eng::GameObject& root, const eng::GameObject& obj) {
    std::string path;
    for (const eng::GameObject* o = &obj; o && o != &root; o = o->parent()) path = "/" + o->name() + path;
    return path.empty() ? "/" : path;
}

// "" when `obj` is a trigger with the tag.
std::string trigger(const eng::GameObject& root, const eng::GameObject& obj, const std::string& tag) {
    if (!obj.getComponent<eng::Collider>()) return at(root, obj) + " needs a trigger volume";
    if (obj.tag() != tag) return at(root, obj) + " must be tagged \"" + tag + "\", is \"" + obj.tag() + "\"";
    return "";
}

std::string hiddenChild(const eng::GameObject& root, const eng::GameObject& parent, int index, const char* what) {
    const eng::GameObject* c = parent.child(index);
    if (!c) return at(root, parent) + " needs child " + std::to_string(index) + " (" + what + ")";
    // Asks for the child's own switch, so a child that is unseen only because its parent is off
    // still fails.
    if (c->activeSelf()) return at(root, *c) + " (" + what + ") must be hidden at first";
    return "";
}

std::string offAnimator(const eng::GameObject& root, const eng::GameObject& obj, const char* what) {
    auto* anim = obj.getComponent<eng::Animator>();
    if (!anim || !anim->clip) return at(root, obj) + " needs an Animator with a clip (" + what + ")";
    // BirdController::update leaves early while its Animator is enabled, so a bird with it on from
    // the start would get neither its dive speed nor its timed removal.
    if (anim->enabled()) return at(root, obj) + ": the Animator (" + what + ") must be switched off at first";
    return "";
}

std::string bird(const eng::GameObject& root) {
    const eng::GameObject* body = root.child(0);
    // Both levels are tested before the next line dereferences the inner child.
    if (!body || !body->child(0)) return "child 0 (the body) needs the \"Bird\" trigger as its child";
    if (auto why = trigger(root, *body->child(0), "Bird"); !why.empty()) return why;
    if (auto why = hiddenChild(root, root, 1, "the hit effect"); !why.empty()) return why;
    return offAnimator(root, root, "the dive");
}

std::string squirrel(const eng::GameObject& root) {
    const eng::GameObject* runner = root.child(0);
    if (!runner) return "child 0 (the running squirrel) is missing";
    if (auto why = trigger(root, *runner, "Squirrel"); !why.empty()) return why;
    return hiddenChild(root, root, 1, "the hit effect");
}

std::string spikeNinja(const eng::GameObject& root) {
    // With two or more children the throw is on child 1, and with a single child on that one. With
    // none, child 0 is null and the next line reports it.
    const eng::GameObject* thrower = root.child(root.childCount() >= 2 ? 1 : 0);
    if (!thrower) return "needs children: the holder of its pieces and the throw";
    if (auto why = offAnimator(root, *thrower, "the throw"); !why.empty()) return why;
    // Counted over both kinds of holder, so a template may have either or both. Children with
    // other names are passed over.
    int pieces = 0;
    for (const eng::GameObject* holder : root.children()) {
        if (holder->name() != "SpikeParent" && holder->name() != "BombParent") continue;
        for (const eng::GameObject* piece : holder->children()) {
            if (auto why = trigger(root, *piece, "Spikes"); !why.empty()) return why;
            if (!piece->getComponent<eng::SpriteRenderer>()) return at(root, *piece) + " needs a sprite";
            if (auto why = hiddenChild(root, *piece, 0, "the hit effect"); !why.empty()) return why;
            // Child 1 only has to exist, whereas child 0 must also be hidden.
            if (!piece->child(1)) return at(root, *piece) + " needs child 1 (hidden when struck)";
            ++pieces;
        }
    }
    // Catches a holder that is there but empty, which the loops above pass without complaint.
    if (pieces == 0) return "needs pieces under a child named \"SpikeParent\" or \"BombParent\"";
    return "";
}

std::string roof(const eng::GameObject& root) {
    const eng::GameObject* pieces = root.child(0);
    // The count is exact: one piece or three fail as surely as none.
    if (!pieces || pieces->childCount() != 2) return "child 0 must hold exactly two roof pieces";
    for (const eng::GameObject* piece : pieces->children()) {
        if (auto why = trigger(root, *piece, "Roof"); !why.empty()) return why;
        if (!piece->getComponent<eng::SpriteRenderer>()) return at(root, *piece) + " needs a sprite";
        if (auto why = hiddenChild(root, *piece, 0, "the breaking roof"); !why.empty()) return why;
    }
    return "";
}

// Searches the object itself and then everything below it, at any depth. Tag and collider must be
// on the same object, so a tagged parent with an untagged collider below it does not count.
bool hasTagged(const eng::GameObject& obj, const std::string& tag) {
    if (obj.tag() == tag && obj.getComponent<eng::Collider>()) return true;
    for (const eng::GameObject* c : obj.children())
        if (hasTagged(*c, tag)) return true;
    return false;
}

}  // namespace

// The first component found decides, so a root carrying two of them is checked only as the earlier
// one. The component must be on the root, as children are not searched for it.
std::string HazardLayout::CheckHazard(const eng::GameObject& root) {
    if (root.getComponent<BirdController>()) return bird(root);
    if (root.getComponent<SquirrelController>()) return squirrel(root);
    if (root.getComponent<SpikeNinja>()) return spikeNinja(root);
    if (root.getComponent<RoofController>()) return roof(root);
    if (root.getComponent<RunningNinja>())
        return hasTagged(root, "RunningNinja") ? "" : "needs a trigger tagged \"RunningNinja\"";
    return "carries no hazard component (BirdController, SquirrelController, SpikeNinja, RoofController or "
           "RunningNinja)";
}

std::string HazardLayout::CheckPickup(const eng::GameObject& root) {
    if (!root.getComponent<ShildController>()) return "carries no ShildController";
    // Looks at grandchildren only: a tagged trigger directly under the root, or three levels down,
    // is not found. One match is enough.
    for (const eng::GameObject* c : root.children())
        for (const eng::GameObject* g : c->children())
            if (g->tag() == "Shield" && g->getComponent<eng::Collider>()) return "";
    return "needs a trigger tagged \"Shield\" two levels below its root";
}
