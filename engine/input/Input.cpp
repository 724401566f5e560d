#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace eng {

void Input::process(World& world) {
    down_ = up_ = gameTap_ = false;
    working_.swap(queue_);
    queue_.clear();
    for (const Event& e : working_) {
        pos_ = e.pos;
        if (e.down) {
            down_ = held_ = true;
            GameObject* hit = target_ ? target_->press(world, e.pos) : nullptr;
            pressed_ = hit;
            selected_ = hit;
            if (!hit) gameTap_ = true;
        } else {
            up_ = true;
            held_ = false;
            GameObject* p = pressed_.get();
            pressed_ = nullptr;
            if (p && target_) target_->release(world, e.pos, p);
        }
    }
    working_.clear();
}

}  // namespace eng
