#pragma once
// What the driver asks of the UI to press things as a player would: a canvas point that no widget
// covers (for a tap on the game area) and the button bound to a handler (for `button`). It only
// looks; the presses themselves go through the world's input queue.
#include <optional>
#include <string>

#include "engine/math/Vec3.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace headless {

class UiProbe {
public:
    explicit UiProbe(eng::World& world) : world_(world) {}

    // The centre of the canvas if no widget there takes presses, else the first such free point of
    // a grid over the canvas, row by row from the top; nullopt when widgets take every one.
    std::optional<eng::Vec2> freePoint() const;
    // The first shown, interactable button (in hierarchy order) with a click handler calling
    // `method` (with `arg` when given), only below the first object named `under` when that is not
    // empty; nullptr with `error` set when there is none.
    eng::GameObject* findButton(const std::string& method, const std::optional<std::string>& arg,
                                const std::string& under, std::string& error) const;
    eng::Vec2 centre(const eng::GameObject& widget) const;

private:
    eng::World& world_;
};

}  // namespace headless
