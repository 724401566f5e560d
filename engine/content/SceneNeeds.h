#pragma once
// What a scene of the game is built around. For each scene the game loads by name it may name the
// component without which that scene can do nothing at all (the play scene's GameManager): a scene
// file that holds none, not even inside a template copy, is a content error when it loads, rather
// than a blank screen that waits for ever. Registered once at start-up, with the component types.
#include <string>

namespace eng {

struct PlanObject;

class SceneNeeds {
public:
    struct Need {
        std::string typeName;   // a registered component type
        std::string role;       // as messages name the scene: "the play scene"
    };

    static void require(const std::string& scene, const std::string& typeName, const std::string& role);
    static const Need* of(const std::string& scene);
    // Why the scene's plan cannot be played ("the play scene needs a GameManager and holds none"),
    // or "" when it holds what it needs.
    static std::string check(const std::string& scene, const PlanObject& plan);
};

}  // namespace eng
