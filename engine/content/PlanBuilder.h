#pragma once
// Turns a checked plan into objects: a scene's roots, or a template's prototype tree. Nothing here
// can fail: the reader has checked every value and reference. Objects are created first, fields set
// after, so references between them (forward ones too) point at the new objects. Call it inside a
// world batch so that no creation callback runs before the last field is set.
#include <string>

#include "engine/content/ContentPlan.h"

namespace eng {

class World;

class PlanBuilder {
public:
    // `file` is the content file as messages name it; objects remember it for later content errors.
    PlanBuilder(World& world, std::string file);

    void buildScene(PlanObject& base);
    GameObject* buildTemplate(PlanObject& root);

private:
    void create(PlanObject& node, GameObject* parent, bool prototypeRoot);
    void mapCopies(PlanObject& node, GameObject* obj);
    void applyFields(PlanObject& node);

    World& world_;
    std::string file_;
};

}  // namespace eng
