#pragma once
// Drawing between world frames. The world runs in frames of exactly 1/60 s (see World.h); a
// display frame falls somewhere between two of them, and drawing the last one as it is would
// make motion stutter whenever a display frame runs no world frame or two. So after every world
// frame this notes where each drawn thing's object is, and the drawing puts it part of the way
// back towards where it was the frame before: at blend b (0 to 1, FixedTicks::blend()) the picture
// shows the world b of a frame after the frame before last, as the last frame's own time lags the
// display's by up to a frame.
//
// What moved further than a jump in one frame (a level part put up ahead, a revived ninja, a new
// hazard placed) is drawn where it is. The camera is blended like everything else, so what the
// camera follows keeps still on the screen. Particles of an effect that emits into the world move
// with the camera only; one that moves its particles with it moves with its object too. The
// canvas is drawn as it is. Notes are kept in slots by component handle, so steady frames allocate
// nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace eng {
class World;
class Component;
class GameObject;
}  // namespace eng

namespace sdl {

class PoseBlend {
public:
    static constexpr float kJump = 2.0f;   // world units in one frame

    // After each world frame.
    void capture(eng::World& world);
    void setBlend(double blend) { keep_ = static_cast<float>(1.0 - blend); }
    // Where to draw a world point of `drawn` (a sprite, or an effect whose particles move with
    // it) rather than where it is; `withObject` false for particles left in the world.
    eng::Vec3 shift(const eng::Component& drawn, bool withObject) const;

private:
    struct Slot {
        uint32_t generation = 0;
        long frame = -1;   // the frame last noted
        eng::Vec3 before, now;
    };
    void note(Slot& slot, uint32_t generation, eng::Vec3 at);
    eng::Vec3 back(const Slot& slot) const;
    void walk(const eng::GameObject& obj);

    long frame_ = 0;
    float keep_ = 0;   // how much of the step back from the last frame to the one before is drawn
    std::vector<Slot> slots_;
    Slot camera_;
};

}  // namespace sdl
