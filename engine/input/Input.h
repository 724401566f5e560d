#pragma once
// Pointer input. The platform queues presses, moves and releases of the primary pointer (a touch
// or the left mouse button) in canvas coordinates (1080 x 1920 reference units, origin at the
// centre, y up); the world applies them in the frame's input stage, so a press and a release within
// one frame both count. A press first goes to the UI, which sets the selection: a press on a button
// selects it, a press on anything else clears the selection. A tap on the game area is a press that
// no widget took. Moves only matter while the UI holds a press (dragging a paged list).
//
// An observer hears every event as it is queued, in order: a recording of a session keeps them
// with the frame that will take them in, and queues them again to play the session back.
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
    // The widget object under a press at `pos`, or nullptr. Sets the selection (Input::setSelected).
    virtual GameObject* press(World& world, Vec2 pos) = 0;
    // The pointer moved to `pos` while holding a press that the UI took.
    virtual void move(World& world, Vec2 pos, GameObject* pressed) { (void)world, (void)pos, (void)pressed; }
    // Release at `pos` after a press that the UI took (a click when still over it). `pressed` is
    // nullptr when that widget has been removed since.
    virtual void release(World& world, Vec2 pos, GameObject* pressed) = 0;
};

class Input {
public:
    enum class Kind { Press, Move, Release };
    using Observer = std::function<void(Kind kind, Vec2 pos, bool toUi)>;

    void queuePress(Vec2 pos) { queue({Kind::Press, pos}); }
    void queueMove(Vec2 pos) { queue({Kind::Move, pos}); }
    void queueRelease(Vec2 pos) { queue({Kind::Release, pos}); }
    // A press that the UI never sees: a key standing in for a tap on the game area.
    void queueGameAreaPress(Vec2 pos) { queue({Kind::Press, pos, false}); }
    // The same events by their parts, as an observer heard them.
    void queueEvent(Kind kind, Vec2 pos, bool toUi) { queue({kind, pos, toUi}); }
    void setObserver(Observer observer) { observer_ = std::move(observer); }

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
        Kind kind;
        Vec2 pos;
        bool toUi = true;
    };
    void queue(const Event& e) {
        queue_.push_back(e);
        if (observer_) observer_(e.kind, e.pos, e.toUi);
    }
    std::vector<Event> queue_;
    std::vector<Event> working_;
    bool down_ = false, up_ = false, held_ = false, gameTap_ = false;
    bool uiHolds_ = false;   // the UI took the press being held
    Vec2 pos_;
    ObjectRef selected_;
    ObjectRef pressed_;
    PointerTarget* target_ = nullptr;
    Observer observer_;
};

}  // namespace eng
