/*
 * Enters the engine's component classes in the one shared TypeRegistry, each under a text name, in
 * an order that puts a base type ahead of the types that name it.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/HapticPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace eng {

void registerEngineTypes() {
    // The reference matters: the types must go into the shared instance, not into a local copy of
    // it. The class and its text name are given separately below, so renaming a class does not
    // change the name it is registered under.
    auto& r = TypeRegistry::instance();
    r.registerType<Body>("Body");
    // Stands ahead of the box and circle colliders, as Widget does of its kinds.
    r.registerType<Collider>("Collider");
    r.registerType<BoxCollider>("BoxCollider");
    r.registerType<CircleCollider>("CircleCollider");
    r.registerType<Animator>("Animator");
    r.registerType<HapticPlayer>("HapticPlayer");
    r.registerType<Camera>("Camera");
    r.registerType<SpriteRenderer>("SpriteRenderer");
    r.registerType<ParticleEffect>("ParticleEffect");
    r.registerType<AudioSource>("AudioSource");
    r.registerType<AudioListener>("AudioListener");
    r.registerType<Canvas>("Canvas");
    r.registerType<Widget>("Widget");   // before its kinds, which name it as their base
    r.registerType<Text>("Text");
    r.registerType<Image>("Image");
    r.registerType<Button>("Button");
    r.registerType<PagedList>("PagedList");
}

}  // namespace eng
