#pragma once
// Deep copies of object trees: a template's prototype, or any live object. A copy has the source's
// name, tag, shown flag, local pose and content file, and on each object a new component of each
// live component's type with its public, non-static fields copied. References inside the copied
// tree (to objects, to components, a button handler's target object) are then pointed at the
// copies; references to anything outside the tree are kept as they are.
//
// The copy is made inside a batch of the world, so its callbacks (content loaded, creation, enable)
// run only once every reference is in place, still inside the clone call. The World owns one and
// forwards instantiate here. What each source became is noted in lists kept from copy to copy, so
// a copy of a template seen before allocates nothing here.
#include <utility>
#include <vector>

namespace eng {

class World;
class GameObject;
class Component;

class TreeCloner {
public:
    explicit TreeCloner(World& world) : world_(world) {}
    TreeCloner(const TreeCloner&) = delete;
    TreeCloner& operator=(const TreeCloner&) = delete;

    // A copy of `source` under `parent` (nullptr: a root of the scene, or under a prototype: part of
    // that template). Removed objects and components of the source are left out.
    GameObject* clone(GameObject& source, GameObject* parent);

private:
    // What each source became (source, copy), sorted by source once the tree is copied. Only the
    // copying and the remapping use them, and neither runs a callback, so one pair of lists serves
    // every copy.
    struct Copies {
        std::vector<std::pair<GameObject*, GameObject*>> objects;
        std::vector<std::pair<Component*, Component*>> components;
    };
    GameObject* copyTree(GameObject& source, GameObject* parent);
    void remapReferences();

    World& world_;
    Copies copies_;
};

}  // namespace eng
