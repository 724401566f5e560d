#pragma once
// An object named so that it can be found again in the same scene: its path of names
// ("/Screens/PausePanel/Continue"), or, where a name on the way is shared with an earlier
// sibling, its path of child indices from the scene's roots ("#12/0/3"). A replay names the
// buttons a session clicked this way.
#include <string>
#include <string_view>

namespace eng {

class World;
class GameObject;

class ObjectPath {
public:
    static std::string of(const World& world, const GameObject& obj);
    // The object named by of(), or nullptr.
    static GameObject* find(const World& world, std::string_view path);
};

}  // namespace eng
