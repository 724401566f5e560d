/*
 * Finds places and buttons to press by reading the live UI, without changing it. findButton picks
 * the objects to search, firstIn walks them, bindsTo checks a button's click handlers and
 * argMatches compares a bound argument with the wanted text. Both public searches ask the UI
 * system what lies at a canvas point: freePoint to find an uncovered one, findButton to warn when
 * its result is covered.
 */
#include "platform/headless/UiProbe.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Handler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/ScriptValue.h"

namespace headless {

namespace {

constexpr float kGridStep = 40;   // canvas units between the points tried for a free spot

// A handler without an argument matches no wanted text, not even an empty one; it is found only
// when the caller gives no argument at all.
bool argMatches(const eng::MethodArg& bound, const std::string& wanted) {
    switch (bound.kind) {
        case eng::ArgKind::None: return false;
        case eng::ArgKind::String: return bound.s == wanted;
        case eng::ArgKind::Int: {
            int n = 0;
            auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), n);
            // The whole text must be used up: "12" matches 12, but "12x" and "+12" do not.
            return ec == std::errc() && end == wanted.data() + wanted.size() && n == bound.i;
        }
        case eng::ArgKind::Float: {
            auto v = ScriptValue::parseNumber(wanted);
            // Narrowed to float first, so a written 0.1 equals a bound 0.1f.
            return v && static_cast<float>(*v) == bound.f;
        }
    }
    return false;
}

// One matching handler is enough, and without arg any argument on it will do.
bool bindsTo(const eng::Button& b, const std::string& method, const std::optional<std::string>& arg) {
    for (const eng::Handler& h : b.onClick)
        if (h.method == method && (!arg || argMatches(h.arg, *arg))) return true;
    return false;
}

// Depth first, parents before children, earlier siblings first: the order a reader of the scene
// file meets the objects in.
eng::Button* firstIn(const eng::GameObject::Children& objects, const std::string& method,
                     const std::optional<std::string>& arg) {
    for (eng::GameObject* o : objects) {
        // Skipping an object skips everything below it too, as the recursion further down is not
        // reached.
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* b = eng::componentAs<eng::Button>(c.get());
            if (b && !b->removed() && b->canClick() && bindsTo(*b, method, arg)) return b;
        }
        if (eng::Button* b = firstIn(o->children(), method, arg)) return b;
    }
    return nullptr;
}

}  // namespace

std::optional<eng::Vec2> UiProbe::freePoint() const {
    const eng::UiSystem& ui = world_.ui();
    if (!ui.widgetAt(world_, {0, 0})) return eng::Vec2{0, 0};
    // The origin is the canvas centre and y grows upwards. The grid starts half a step, 20 units,
    // in from the top left corner, so no point lies on those two edges.
    const float halfW = eng::Canvas::kWidth / 2, halfH = eng::Canvas::kHeight / 2;
    for (float y = halfH - kGridStep / 2; y > -halfH; y -= kGridStep)
        for (float x = -halfW + kGridStep / 2; x < halfW; x += kGridStep)
            if (!ui.widgetAt(world_, {x, y})) return eng::Vec2{x, y};
    return std::nullopt;
}

eng::GameObject* UiProbe::findButton(const std::string& method, const std::optional<std::string>& arg,
                                     const std::string& under, std::string& error) const {
    // Grows into the description used in the error and warning texts; on success error is left
    // untouched.
    std::string what = "button " + method + (arg ? " " + *arg : std::string());
    eng::Button* found = nullptr;
    if (under.empty()) {
        found = firstIn(world_.rootsView(), method, arg);
    } else {
        eng::GameObject* scope = world_.find(under);
        if (!scope) {
            error = what + " under " + under + ": no shown object named \"" + under + "\"";
            return nullptr;
        }
        what += " under " + scope->path();
        // The search starts with the children, so a button on the named object itself is not
        // found.
        found = firstIn(scope->children(), method, arg);
    }
    if (!found) {
        error = what + ": no shown, interactable button calls it";
        return nullptr;
    }
    // A player pressing there hits whatever is on top; say so when that is not the button.
    eng::Vec2 at = centre(found->gameObject());
    // A covered button only brings a warning and is still returned. top may be null, when no
    // widget takes presses at that point.
    if (world_.ui().buttonAt(world_, at) != found) {
        eng::GameObject* top = world_.ui().widgetAt(world_, at);
        eng::Log::warning(what + ": " + found->gameObject().path() + " is covered at its centre by " +
                          (top ? top->path() : std::string("nothing that takes presses")));
    }
    return &found->gameObject();
}

eng::Vec2 UiProbe::centre(const eng::GameObject& widget) const { return eng::UiSystem::canvasCentre(widget); }

}  // namespace headless
