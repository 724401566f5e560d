/*
 * Plays a paced loading bar and then requests the home scene. increaser raises a target at random
 * intervals, update moves the bar towards it at a limited speed, and a full bar schedules
 * sceneLoad once. The progress comes from random steps and timers, not from measured loading work.
 */
#include "game/screens/Loader.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/math/Rounding.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
float moveTowards(float current, float target, float maxDelta) {
    if (target - current <= maxDelta && current - target <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void Loader::reflect(eng::TypeBuilder<Loader>& t) {
    t.field("fillImg", &Loader::fillImg)
        .field("incrFloat", &Loader::incrFloat, eng::FieldRange{0, 1000000})
        .field("Indicator", &Loader::Indicator)
        .field("loopOnce", &Loader::loopOnce)
        .method("increaser", &Loader::increaser)
        .method("sceneLoad", &Loader::sceneLoad);
}

void Loader::awake() {
    if (!gameObject().getComponent<eng::Image>())
        eng::reportContentError(*this, "fillImg", "the loader must sit on the progress bar's Image");
    if (!Indicator) eng::reportContentError(*this, "Indicator", "needs the percentage label");
}

void Loader::start() {
    fillImg = gameObject().getComponent<eng::Image>();
    if (auto* img = fillImg.get()) img->setFillAmount(0);
    incrFloat = 0;
    invoke("increaser", world().random().range(0.1f, 0.7f));
}

void Loader::increaser() {
    incrFloat += world().random().range(0.05f, 0.15f);
    // Each call schedules the next, so the target keeps rising at uneven intervals.
    invoke("increaser", world().random().range(0.1f, 1.0f));
}

void Loader::update() {
    eng::Image* img = fillImg.get();
    if (!img) return;
    img->setFillAmount(moveTowards(img->fillAmount(), incrFloat, MaxFillSpeed * world().time().deltaTime()));
    const float fill = img->fillAmount();
    if (auto* label = Indicator.get())
        label->text = "Loading... " + eng::toDecimal(eng::roundHalfEven(fill * 100.0f)) + "%";
    // Exactly 1 is reached only if the image holds its fill there once incrFloat has passed 1.
    // loopOnce stops later frames from scheduling the load again while it is pending.
    if (fill == 1 && !loopOnce) {
        invoke("sceneLoad", world().random().range(0.4f, 1.5f));
        loopOnce = true;
    }
}

void Loader::sceneLoad() { world().requestSceneLoad(HomeScene); }
