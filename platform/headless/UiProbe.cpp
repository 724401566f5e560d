#include "platform/headless/UiProbe.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/Handler.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace headless {

std::optional<eng::Vec2> UiProbe::freePoint() const {
    // Interim: until the UI system lands every point is the game area's.
    return eng::Vec2{0, 0};
}

eng::GameObject* UiProbe::findButton(const std::string& method, const std::optional<std::string>& arg,
                                     const std::string& under, std::string& error) const {
    error = "button " + method + ": no UI system";
    return nullptr;
}

eng::Vec2 UiProbe::centre(const eng::GameObject& widget) const {
    eng::Vec3 p = widget.transform().position();
    return {p.x, p.y};
}

}  // namespace headless
