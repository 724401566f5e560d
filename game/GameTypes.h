#pragma once
namespace game {
// Registers every component of the game with the type registry, so scenes can name them.
void registerGameTypes();
}  // namespace game
