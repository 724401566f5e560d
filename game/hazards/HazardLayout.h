#pragma once
// Checks that a hazard or pickup template has the layout its component reaches into (children by
// index, trigger tags, the holder names, the dive and throw animators), so that a template that
// would misbehave in a run stops the scene from loading instead.
#include <string>

namespace eng {
class GameObject;
}

class HazardLayout {
public:
    // What is wrong with a hazard template, or "" when it is fine.
    static std::string CheckHazard(const eng::GameObject& root);
    // The same for the shield pickup template.
    static std::string CheckPickup(const eng::GameObject& root);
};
