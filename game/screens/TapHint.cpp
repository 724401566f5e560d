/*
 * Waits for the run to start, then scales the alpha of the tintable components at or below its
 * object down to zero. They are gathered once, in start, so a child added later does not fade.
 */
#include "game/screens/TapHint.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tintable.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

void TapHint::reflect(eng::TypeBuilder<TapHint>& t) {
    t.field("FadeSeconds", &TapHint::FadeSeconds, eng::FieldRange::seconds());
}

void TapHint::awake() {
    // Written as a negation so that NaN is reported too.
    if (!(FadeSeconds > 0))
        eng::reportContentError(*this, "FadeSeconds", "must be above 0, got " + std::to_string(FadeSeconds));
}

void TapHint::collect(eng::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<eng::Tintable*>(c.get())) parts_.push_back({c.get(), t->tint().a});
    for (eng::GameObject* child : o.children()) collect(*child);
}

void TapHint::start() { collect(gameObject()); }

void TapHint::update() {
    if (done_) return;
    if (fading_ < 0) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->IsGameStarted) return;
        fading_ = 0;
    } else {
        fading_ += world().time().unscaledDeltaTime();
    }
    // At 0.2 s of 0.8 s left is 0.75, so an alpha of 0.5 becomes 0.375. The clamp ends on exactly
    // 0, which the done_ test relies on.
    const float left = std::clamp(1 - fading_ / FadeSeconds, 0.0f, 1.0f);
    for (const Part& p : parts_)
        if (auto* t = dynamic_cast<eng::Tintable*>(p.tinted.getComponent())) t->tint().a = p.alpha * left;
    done_ = left == 0;
}
