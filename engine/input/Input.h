#pragma once
// Pointer input. The platform queues presses and releases of the primary pointer (a touch or the
// left mouse button) in canvas coordinates (1080 x 1920 reference units, origin at the centre, y up);
// the world applies them in the frame's input stage, so a press and a release within one frame both
// count. A press first goes to the UI: a press on a widget selects it, a press on nothing clears the
// selection. A tap on the game area is a press that no widget took.
#include <functional>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Refs.h"

namespace eng {

class World;

// The UI's side of input (implemented by the UI system).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // The widget object under a press at `pos`, or nullptr.
    virtual GameObject* press(World& world, Vec2 pos) = 0;
    // Release at `pos` after a press that `pressed` took (a click when still over it).
    virtual void release(World& world, Vec2 pos, GameObject* pressed) = 0;
};

class Input {
public:
    void queuePress(Vec2 pos) { queue_.push_back({true, pos}); }
    void queueRelease(Vec2 pos) { queue_.push_back({false, pos}); }

    // Frame input stage.
    void process(World& world);

    bool pointerDown() const { return down_; }           // the primary pointer went down this frame
    bool pointerUp() const { return up_; }
    bool pointerHeld() const { return held_; }
    bool gameAreaTapped() const { return gameTap_; }     // a press this frame that no widget took
    Vec2 pointerPosition() const { return pos_; }

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* obj) { selected_ = obj; }
    GameObject* pressedWidget() const { return pressed_.get(); }

    void setPointerTarget(PointerTarget* t) { target_ = t; }
    PointerTarget* pointerTarget() const { return target_; }

private:
    struct Event {
        bool down;
        Vec2 pos;
    };
    std::vector<Event> queue_;
    std::vector<Event> working_;
    bool down_ = false, up_ = false, held_ = false, gameTap_ = false;
    Vec2 pos_;
    ObjectRef selected_;
    ObjectRef pressed_;
    PointerTarget* target_ = nullptr;
};

}  // namespace eng
