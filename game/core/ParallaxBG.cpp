/*
 * Reads the layer's sibling index once, at start, then sets its height from the main camera's in
 * each late update.
 */
#include "game/core/ParallaxBG.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

void ParallaxBG::reflect(eng::TypeBuilder<ParallaxBG>& t) {
    t.privateField("Cam", &ParallaxBG::Cam).privateField("ParallaxEffect", &ParallaxBG::ParallaxEffect);
}

void ParallaxBG::start() {
    ParallaxEffect = static_cast<float>(gameObject().siblingIndex());
    if (auto* cam = eng::Camera::main(world())) Cam = &cam->gameObject();
}

void ParallaxBG::lateUpdate() {
    eng::GameObject* cam = Cam.get();
    if (!cam) return;
    float c = cam->transform().position().y;
    eng::Vec3 p = transform().position();
    // With the camera at 100, sibling 2 sits at 100 - 100 * 2 * 0.0045 = 99.1, and sibling 0 stays
    // level with the camera.
    p.y = c - c * ParallaxEffect * 0.0045f;
    transform().setPosition(p);
}
