/*
 * Moves a part up once the main camera, found at start, is far enough above it.
 */
#include "game/core/PartController.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

void PartController::start() {
    if (auto* c = eng::Camera::main(world())) cam = &c->gameObject();
}

void PartController::update() {
    eng::GameObject* c = cam.get();
    if (!c) return;
    eng::Vec3 camPos = c->transform().position();
    eng::Vec3 pos = transform().position();
    // The distance includes depth: with the camera 10 units away in z, a part moves at about 17.3
    // below it, not 20.
    if (camPos.y > pos.y && eng::Vec3::distance(pos, camPos) > 20.0f) transform().setPosition(pos + eng::Vec3{0, 40.2f, 0});
}
