#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void registerGameTypes() {
    // Filled as the game's components land; each entry is `r.registerType<T>("T")`.
    [[maybe_unused]] auto& r = eng::TypeRegistry::instance();
}

}  // namespace game
