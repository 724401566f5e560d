#include "game/player/Detect_ColliderOverlap.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerSystem.h"

void Detect_ColliderOverlap::reflect(eng::TypeBuilder<Detect_ColliderOverlap>& t) {
    t.privateField("myCollider", &Detect_ColliderOverlap::myCollider)
        .method("CheckCollider", &Detect_ColliderOverlap::CheckCollider);
}

void Detect_ColliderOverlap::onContentLoaded() {
    // Both are content mistakes that would otherwise make the check quietly lift nothing (or the
    // wrong thing), so they are reported where the object is made.
    // (Every copy of a hazard runs this: the message's texts are made only when there is one.)
    const eng::GameObject& obj = gameObject();
    auto report = [&](const char* why) {
        std::string file = obj.contentFile().empty() ? "(made in code)" : obj.contentFile();
        eng::ContentError::report(world(), file, obj.path(), "Detect_ColliderOverlap", why);
    };
    if (!obj.getComponent<eng::Collider>()) report("needs a collision volume on its own object");
    if (!obj.parent() || !obj.parent()->parent()) report("needs a grandparent to lift (put it two levels below the hazard)");
}

void Detect_ColliderOverlap::onEnable() { invoke("CheckCollider", kCheckDelay); }

void Detect_ColliderOverlap::CheckCollider() {
    myCollider = gameObject().getComponent<eng::Collider>();
    eng::GameObject* parent = gameObject().parent();
    eng::GameObject* lifted = parent ? parent->parent() : nullptr;
    if (!lifted) return;   // reported when the object was made
    eng::Vec3 p = transform().position();
    for (eng::Collider* other : world().triggers().overlapPoint(world(), {p.x, p.y})) {
        if (other == myCollider.get()) continue;
        eng::Vec3 local = lifted->transform().localPosition();
        local.y += kLift;
        lifted->transform().setLocalPosition(local);
    }
}
