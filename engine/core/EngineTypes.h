#pragma once
namespace eng {
// Registers every component type of the engine (volumes, animation, drawing, UI, audio) with the
// type registry. Safe to call more than once.
void registerEngineTypes();
}  // namespace eng
