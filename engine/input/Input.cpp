/*
 * Turns queued pointer events into per-frame flags and UI calls; a press decides whether the UI
 * gets the moves and release that follow.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace eng {

void Input::process(World& world) {
    down_ = up_ = gameTap_ = false;
    // Events that a UI callback queues wait for the next call.
    working_.swap(queue_);
    queue_.clear();
    for (const Event& e : working_) {
        pos_ = e.pos;
        switch (e.kind) {
            case Kind::Press: {
                down_ = held_ = true;
                GameObject* hit = nullptr;
                if (target_ && e.toUi)
                    hit = target_->press(world, e.pos);   // the UI sets the selection itself
                else
                    selected_ = nullptr;
                pressed_ = hit;
                // Kept apart from pressed_, which goes null if the widget is removed, so the
                // release still reaches the UI.
                uiHolds_ = hit != nullptr;
                if (!hit) gameTap_ = true;
                break;
            }
            case Kind::Move:
                if (held_ && uiHolds_ && target_) target_->move(world, e.pos, pressed_.get());
                break;
            case Kind::Release: {
                up_ = true;
                held_ = false;
                GameObject* p = pressed_.get();
                const bool ui = uiHolds_;
                // Cleared before the callback, so it finds no press held.
                pressed_ = nullptr;
                uiHolds_ = false;
                if (ui && target_) target_->release(world, e.pos, p);
                break;
            }
        }
    }
    working_.clear();
}

}  // namespace eng
